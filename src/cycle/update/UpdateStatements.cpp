/*
 * Builds the statement texts of the processed-data update as plain strings; nothing here runs
 * them. Most texts take a Source and address tavrinetrantemp for Staging or tavrinetransactions
 * for History. Each write-back and its stamp are assembled from the same pieces: a head, a derived
 * table that joins unstamped WorkerRecords rows to the lines, and one match condition used for
 * both joins. A stamp therefore reaches the same rows as its write-back. Dates, serials and the
 * operator name enter the text through sql::quoted.
 */
#include "cycle/update/UpdateStatements.h"

#include "common/Text.h"
#include "cycle/extraction/ExtractionStatements.h"
#include "sql/Quote.h"

namespace tavrine::cycle::update {
namespace {

// Staging gives "tavrinetrantemp" and History gives "tavrinetransactions"; used by every statement
// that touches a single source table.
std::string table(Source source) {
    return source == Source::Staging ? "tavrinetrantemp" : "tavrinetransactions";
}

// The pieces of the write-back and stamp statements.
constexpr std::string_view kWriteBackHead =
    " update kolvazal.dbo.WorkerRecords set Flag = a.Status   , RejectionReason = a.Remarks , ProcessDate = a.ProcessedDate";
constexpr std::string_view kWriteBackFrom =
    "  from   kolvazal.dbo.WorkerRecords b inner join   (select a.MsgSerial as msgserial,a.ReferenceNo as "
    "referenceno,a.TransDate as transdate,";
constexpr std::string_view kStampHead =
    " update kolvazal.dbo.WorkerRecords set UpdateChk =   Binary_checksum(b.msgserial , b.ReferenceNo,flag, "
    "processdate,rejectionreason, 'RT58KLOVW@PZMXQ')";
constexpr std::string_view kStampFrom =
    " from   kolvazal.dbo.WorkerRecords b inner join   (select a.MsgSerial as msgserial,a.ReferenceNo as "
    "referenceno,a.TransDate as transdate,";

// The derived table draws only on rows whose UpdateChk is null. Once a stamp fills UpdateChk,
// those rows match neither statement again.
constexpr std::string_view kUnstampedLines =
    "  from    (select MsgSerial,ReferenceNo,TransDate,Amount,workeraccount  from kolvazal.dbo.workerrecords where "
    "UpdateChk is null) b";
// The three select lists differ only in whether and where tavrinenumber appears. kWideMatch reads
// a.tavrinenumber from the derived table, so it is paired only with kS2 or kS3.
constexpr std::string_view kS1 = " a.Amount as amount ,DorvaniNo,Remarks,ProcessedDate,status";
constexpr std::string_view kS2 = " a.Amount as amount ,DorvaniNo,tavrinenumber,Remarks,ProcessedDate,status";
constexpr std::string_view kS3 = " a.Amount as amount ,DorvaniNo,Remarks,tavrinenumber,ProcessedDate,status";

constexpr std::string_view kJoinPrefix = " inner join kolvazal.dbo.";
constexpr std::string_view kJoinSuffix =
    " a on a.Msgserial = b.MsgSerial and a.ReferenceNo = b.ReferenceNo  and a.TransDate = b.TransDate and";

// Closes the derived table and opens the outer join on the same three keys; assemble follows it
// with the match again.
constexpr std::string_view kLineKeys =
    ") a on  a.Msgserial = b.MsgSerial and a.ReferenceNo = b.ReferenceNo  and a.TransDate = b.TransDate and";
// Narrow: the account the line carried when extracted. Wide: also a record that already holds
// the core-banking number.
constexpr std::string_view kNarrowMatch = " a.Amount = b.Amount And a.DorvaniNo = b.WorkerAccount";
constexpr std::string_view kWideMatch =
    " a.Amount = b.Amount And (a.DorvaniNo = b.WorkerAccount or a.tavrinenumber = b.workeraccount)";

// The three parts that differ between the steps: the select list, the table of lines joined, and
// the account match.
struct Pieces {
    std::string_view select;
    std::string_view joinTable;
    std::string_view match;
};

// Text order: head, from, select list, unstamped rows, " inner join kolvazal.dbo.<table> a on
// <keys> and", the match, then ") a on <keys> and" and the match again. Both key pieces end in
// "and", so every match starts with a space and a full condition.
std::string assemble(std::string_view head, std::string_view from, const Pieces& p) {
    std::string text;
    text.append(head).append(from).append(p.select).append(kUnstampedLines);
    text.append(kJoinPrefix).append(p.joinTable).append(kJoinSuffix);
    text.append(p.match).append(kLineKeys).append(p.match);
    return text;
}

// The first step joins the run's own table. Staging lines may match either the extracted account
// or the core-banking number; history lines match only the extracted account.
Pieces firstPieces(Source source) {
    return source == Source::Staging ? Pieces{kS2, "tavrinetrantemp", kWideMatch}
                                     : Pieces{kS1, "tavrinetransactions", kNarrowMatch};
}

// The second step always joins TavrineTransactions, with the opposite width to the first step:
// narrow for Staging, wide for History.
Pieces secondPieces(Source source) {
    return source == Source::Staging ? Pieces{kS1, "TavrineTransactions", kNarrowMatch}
                                     : Pieces{kS3, "TavrineTransactions", kWideMatch};
}

}  // namespace

// A prepared date waits while any of its lines is at 'E' or has no processeddate; the grouping
// returns each date once.
std::string historyDatesToComplete() {
    return "select prepareddate from kolvazal.dbo.tavrinetransactions where status = 'E' or processeddate is null "
           "group by prepareddate  ";
}

std::string stagedDatesToComplete() {
    return "select prepareddate from kolvazal.dbo.tavrinetrantemp where status = 'E' or processeddate is null group "
           "by prepareddate  ";
}

// Staging counts every line without a file number. History counts only unprocessed lines not at
// 'I'. A count other than zero refuses the update.
std::string linesWithoutFileNumber(Source source) {
    if (source == Source::Staging)
        return "select count(msgserial) from (select convert(varchar(100),msgserial) as msgserial,filenumber from "
               "kolvazal.dbo.tavrinetrantemp) a where filenumber is null";
    return "select count(msgserial) from (select convert(varchar(100),msgserial) as msgserial,filenumber from "
           "kolvazal.dbo.tavrinetransactions where processeddate is null and status <> 'I' ) a where filenumber is "
           "null";
}

std::string linesToUpdate(Source source) {
    return "select status from kolvazal.dbo." + table(source) + " where status in ('E','I') ";
}

// Clears dateupd on every FTO header that still has a source line without a processeddate.
std::string undateFtosWithOpenLines(Source source) {
    return " update kolvazal.dbo.filesreceived set dateupd = null where MsgSerial in (select MsgSerial  from "
           "kolvazal.dbo." +
           table(source) + " where processeddate is null group by msgserial)";
}

// Only lines at 'E' on the chosen date become 'P'. Style 101 renders the date as mm/dd/yyyy with
// leading zeros, so monthFirstDay must use exactly that form to match.
std::string markDateProcessed(Source source, std::string_view monthFirstDay) {
    return "update kolvazal.dbo." + table(source) +
           " set status = 'P' , remarks = '',processeddate = getdate() where status = 'E' and "
           "convert(varchar(10),prepareddate,101) = " +
           sql::quoted(monthFirstDay);
}

// Lines at 'I' get today as processeddate but keep their status.
std::string dateInvalidLines(Source source) {
    return "update kolvazal.dbo." + table(source) +
           " set processeddate = getdate() where processeddate is null  and status = 'I'";
}

// The NOT IN on ReferenceNo keeps a rerun from inserting a line the history already holds. select
// * needs both tables to have the same columns in the same order.
std::string copyStagingIntoHistory() {
    return "insert into kolvazal.dbo.tavrinetransactions select * from kolvazal.dbo.tavrinetrantemp where "
           "ReferenceNo not in (select ReferenceNo from kolvazal.dbo.tavrinetransactions)";
}

std::string linesStillExtracted(Source source) {
    return "select status from kolvazal.dbo." + table(source) + " where status = 'E'";
}

// truncate removes every staged row, whatever its status.
std::string emptyStaging() { return "truncate table kolvazal.dbo.tavrinetrantemp"; }

std::string removeStagedCopiesInHistory() {
    return "delete from kolvazal.dbo.tavrinetrantemp where ReferenceNo in (select ReferenceNo from "
           "kolvazal.dbo.tavrinetransactions)";
}

std::string firstWriteBack(Source source) { return assemble(kWriteBackHead, kWriteBackFrom, firstPieces(source)); }
std::string firstStamp(Source source) { return assemble(kStampHead, kStampFrom, firstPieces(source)); }
std::string secondWriteBack(Source source) { return assemble(kWriteBackHead, kWriteBackFrom, secondPieces(source)); }
std::string secondStamp(Source source) { return assemble(kStampHead, kStampFrom, secondPieces(source)); }

// returnSetAsideDuplicates asks this first, because the count, stamp and drop all need the table
// to exist.
std::string duplicatesTableExists() {
    return "SELECT  1 From KOLVAZAL.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND "
           "TABLE_NAME='worker_duplicate' and table_schema = 'dbo'";
}

std::string duplicatesCount() { return "select count(*) from kolvazal.dbo.worker_duplicate "; }

// Uses the same checksum columns and constant as kStampHead, applied to every set-aside row before
// it is returned.
std::string stampDuplicates() {
    return "update kolvazal.dbo.Worker_duplicate set UpdateChk =   Binary_checksum(msgserial , ReferenceNo,flag, "
           "processdate,rejectionreason, 'RT58KLOVW@PZMXQ')";
}

std::string returnDuplicates() { return extraction::putBackWorkerDuplicate(); }

std::string dropDuplicates() { return "drop table kolvazal.dbo.worker_duplicate"; }

// An FTO qualifies when its header has no msgserial2 and numberrecd equals the count of its lines
// that have a flag but no formno. With numberrecd 5, five such lines qualify and four do not.
// Serials are compared as varchar(60) on both sides.
std::string completeFtos() {
    return "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
           "msgserial, numberrecd from kolvazal.dbo.filesreceived where msgserial2 is null) a, (select convert "
           "(varchar(60) ,msgserial) as msgserial, count(convert (varchar(60) ,msgserial)) as wcou from "
           "kolvazal.dbo.workerrecords where formno is null and flag is not null group by msgserial)b where "
           "a.msgserial=b.msgserial and a.numberrecd=b.wcou ";
}

// Each serial is trimmed and quoted, then comma-joined: {" A1 ","B2"} becomes "(" + quoted("A1") +
// "," + quoted("B2") + ")". An empty vector gives "()".
std::string ftoList(const std::vector<std::string>& serials) {
    std::string list = "(";
    for (std::size_t i = 0; i < serials.size(); ++i) list += (i ? "," : "") + sql::quoted(trimmed(serials[i]));
    return list + ")";
}

// formno = 1 takes these lines out of completeFtos's count, so a closed FTO is not found again.
std::string closeFtoLines(std::string_view ftoList) {
    return "update kolvazal.dbo.workerrecords set formno =  1 where msgserial in " + std::string(ftoList);
}

std::string closeFtoHeaders(std::string_view ftoList, std::string_view operatorName) {
    return "update kolvazal.dbo.FilesReceived set flag = 'P', rejectionreason = '', DateUpd = getdate() , cntrname "
           "= 'Bridge' , clerkname = " +
           sql::quoted(operatorName) + ", Formno = 1  where msgserial in " + std::string(ftoList);
}

// Must follow closeFtoHeaders, because the checksum covers flag, dateupd, rejectionreason,
// cntrname and clerkname as that statement set them.
std::string stampFtoHeaders(std::string_view ftoList) {
    return " update kolvazal.dbo.FilesReceived set UpdChk = "
           "Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ')  where "
           "MsgSerial  in " +
           std::string(ftoList);
}

}  // namespace tavrine::cycle::update
