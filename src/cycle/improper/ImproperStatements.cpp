/*
 * Builds the SQL texts for the improper-processing repair. kWriteBackHead and kLineKeys wrap a
 * derived table of transactions, so that WorkerRecords lines take Status, Remarks and
 * ProcessedDate from the transaction matching on serial, reference, date and amount, plus an
 * account condition the caller appends. kStampLines needs a condition appended after its "where".
 * Serial lists arrive already quoted from serialList and are placed raw inside parentheses.
 */
#include "cycle/improper/ImproperStatements.h"

#include "text/Trim.h"
#include "text/SqlQuote.h"

namespace tavrine::cycle::improper {
namespace {

// Ends inside "(select * from", so the caller must give the table and a where clause and close the
// parenthesis before kLineKeys names the derived table a.
constexpr std::string_view kWriteBackHead =
    " update kolvazal.dbo.WorkerRecords set Flag = a.Status   , RejectionReason = a.Remarks , ProcessDate = "
    "a.ProcessedDate  from   kolvazal.dbo.WorkerRecords b inner join   (select * from ";
// Ends with "And", so an account condition must always follow.
constexpr std::string_view kLineKeys =
    " a on  a.Msgserial = b.MsgSerial and a.ReferenceNo = b.ReferenceNo  and a.TransDate = b.TransDate and a.Amount "
    "= b.Amount And ";
constexpr std::string_view kStampLines =
    " update kolvazal.dbo.WorkerRecords set  UpdateChk =   Binary_checksum(msgserial , ReferenceNo,flag, "
    "processdate, rejectionreason, 'RT58KLOVW@PZMXQ') where ";
// A subquery followed by a further condition, so it only fits straight after "msgserial in"; the
// extra condition keeps lines that have a flag but no UpdateChk.
constexpr std::string_view kSealedFtos =
    "(select msgserial from kolvazal.dbo.filesreceived where msgserial2 is null and (dateupd is  not null ) and "
    "updchk is not null ) and (Flag is not null and UpdateChk is null)";

// `serials` must already be a quoted, comma-separated list because it is inserted as is; the
// result keeps only serials with no MsgSerial2.
std::string unfinishedOf(std::string_view serials) {
    return "(select MsgSerial  from kolvazal.dbo.filesreceived where MsgSerial in (" + std::string(serials) +
           ") and MsgSerial2 is null)";
}

std::string headerKey(std::string_view serial, std::string_view amount, std::string_view count) {
    // amount and count are spliced in unquoted and compared as numbers, so they must be numeric
    // text such as "1500.50" and "2".
    return " where msgserial = " + text::quoted(serial) + " and AmountRecd = " + std::string(amount) +
           " And NumberRecd = " + std::string(count);
}

}  // namespace

std::string serialList(const std::vector<std::string>& serials) {
    std::string list;
    // Each serial is trimmed and then quoted, with a comma before every item except the first. An
    // empty vector gives an empty string.
    for (std::size_t i = 0; i < serials.size(); ++i) list += (i ? "," : "") + text::quoted(text::trimmed(serials[i]));
    return list;
}

std::string incompleteFtos() {
    // Result columns are ftonumber, then MsgSerial; completeIncompleteFtos reads the serial from
    // index 1.
    return "select ftonumber, MsgSerial  from kolvazal.dbo.FilesReceived where MsgSerial2 is null   and  MsgSerial in "
           "(select Msgserial  from kolvazal.dbo.TavrineTransactions where  Msgserial in (select Msgserial from "
           "kolvazal.dbo.WorkerRecords where (flag is null or processdate is null  or flag = 'E') group by MsgSerial ) "
           "and processeddate is not null group by Msgserial )";
}

std::string writeBackIncomplete(std::string_view serials) {
    // Matches the account on DorvaniNo only, unlike writeBackFto.
    return std::string(kWriteBackHead) + "kolvazal.dbo.TavrineTransactions  where Msgserial in " +
           unfinishedOf(serials) + ")" + std::string(kLineKeys) + "a.DorvaniNo = b.WorkerAccount";
}

std::string stampFlaggedLines(std::string_view serials) {
    return std::string(kStampLines) + "flag is not null and msgserial in  " + unfinishedOf(serials);
}

std::string undateHeaders(std::string_view serials) {
    // Headers that carry the 01/01/1900 date keep it, and finished headers (with MsgSerial2) are
    // left untouched.
    return " update kolvazal.dbo.FilesReceived  set  DateUpd = null  where MsgSerial in (" + std::string(serials) +
           ") and MsgSerial2 is null and dateupd <> '01/01/1900'";
}

std::string unstampedLinesOfSealedFtos() {
    // Used only as an existence check before stampUnstampedLinesOfSealedFtos runs.
    return "select * from kolvazal.dbo.workerrecords where  msgserial in " + std::string(kSealedFtos);
}

std::string stampUnstampedLinesOfSealedFtos() {
    return " " + std::string(kStampLines) + "msgserial in " + std::string(kSealedFtos);
}

std::string ftosOfUnsettledHistoryLines() {
    // Matches on ReferenceNo alone, so a reference left open in any FTO brings in every
    // transaction serial that has that reference.
    return "select Msgserial  from kolvazal.dbo.TavrineTransactions where ReferenceNo in (select ReferenceNo from "
           "kolvazal.dbo.WorkerRecords where Flag is null) group by Msgserial ";
}

std::string writeBackFto(std::string_view serial) {
    // Accepts a match on either DorvaniNo or tavrinenumber.
    return std::string(kWriteBackHead) + " kolvazal.dbo.TavrineTransactions  where msgserial = " +
           text::quoted(serial) + " )" + std::string(kLineKeys) +
           "(a.DorvaniNo = b.WorkerAccount or a.tavrinenumber = b.workeraccount)";
}

std::string stampFtoLines(std::string_view serial) {
    return std::string(kStampLines) + " MsgSerial = " + text::quoted(serial);
}

std::string headersSealedOnOneDay() {
    // Columns come back as msgserial, AmountRecd, NumberRecd, pdate, flag, and are read by index.
    // A header matches only when the count and sum of its stamped lines for a single ProcessDate
    // equal NumberRecd and AmountRecd, so lines spread over two days match neither group. pdate is
    // text in style 101, and a null flag comes back as one space.
    return "select a.MsgSerial as msgserial, AmountRecd ,NumberRecd ,pdate,flag  from (select "
           "msgserial,AmountRecd,NumberRecd,isnull(flag,' ') as flag   from kolvazal.dbo.FilesReceived where "
           "MsgSerial2 is null and UpdChk is not null union  select msgserial,AmountRecd,NumberRecd,isnull(flag,' ') "
           "as flag   from kolvazal.dbo.FilesReceived where MsgSerial2 is null   and dateupd is not null and updchk is "
           "not null and Flag is null) a Inner Join (select msgserial,count(msgserial) as msg ,sum(amount) as amt, "
           "pdate from (select convert(varchar(50),msgserial) as msgserial,amount,convert(varchar(10) "
           ",ProcessDate,101)as pdate from kolvazal.dbo.workerrecords where updatechk is not null) a group by "
           "msgserial,pdate ) b  on a.msgserial = b.msgserial and a.numberrecd = b.msg and a.AmountRecd  = b.amt";
}

std::string dateHeader(std::string_view serial, std::string_view amount, std::string_view count,
                       std::string_view processDay) {
    // Only dates headers with no date or with the 01/01/1900 date.
    return "update kolvazal.dbo.FilesReceived set DateUpd = " + text::quoted(processDay) +
           ", flag = 'P', rejectionreason= '' " + headerKey(serial, amount, count) +
           " And (dateupd Is Null or dateupd = '01/01/1900')";
}

std::string dateUnflaggedHeader(std::string_view serial, std::string_view amount, std::string_view count,
                                std::string_view processDay) {
    // Also catches unflagged headers that already have a date, setting flag 'P' and the day on
    // them.
    return "update kolvazal.dbo.FilesReceived set DateUpd = " + text::quoted(processDay) +
           ", flag = 'P', rejectionreason= ''" + headerKey(serial, amount, count) + " and flag is null";
}

std::string stampHeader(std::string_view serial, std::string_view amount, std::string_view count) {
    // Only headers that now have a date get the checksum.
    return "update kolvazal.dbo.FilesReceived set UpdChk = "
           "Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ') " +
           headerKey(serial, amount, count) + " And dateupd is not  Null";
}

std::string flagFinishedHeaders() {
    // Only headers with MsgSerial2 and with both Flag and RejectionReason null are changed.
    return "update kolvazal.dbo.FilesReceived set Flag ='P',RejectionReason = '' where MsgSerial2 is not null and "
           "Flag is null and RejectionReason is null ";
}

}  // namespace tavrine::cycle::improper
