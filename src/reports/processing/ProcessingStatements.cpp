/*
 * Builds the statement text for the processing reports; nothing here runs a statement. Values pass
 * through sql::escaped, days go in month first through dateLiteral, and ordering clauses are
 * appended as given. The aliases selected here are the names the layouts read. transactionFiles
 * and transactionDetail share the same window and status letter, so each file number listed can be
 * passed back to select that file's detail.
 */
#include "reports/processing/ProcessingStatements.h"

#include "common/Dates.h"
#include "sql/Quote.h"

namespace tavrine::reports::processing {

namespace {

// Written month first to match CONVERT(..., 101), which gives mm/dd/yyyy, in processedLines.
std::string dateLiteral(Day day) { return sql::escaped(monthFirst(day)); }

// Processed maps to 'P' and every other kind to 'I'. Both never reaches this letter:
// transactionDetail returns before using it, and transactionFiles skips the status.
char statusLetter(TransactionKind kind) { return kind == TransactionKind::Processed ? 'P' : 'I'; }

// The two ledger statements differ only in how they pick the beneficiary's lines.
std::string ledger(std::string_view lead, const std::string& lineFilter, const std::string& transactionFilter,
                   std::string_view tail) {
    // Worker lines are left-joined to transactions on account and reference. A line with no
    // transaction still appears, with an empty sol_id and tavrinenumber from isnull. lead and tail
    // add only spacing.
    return std::string(lead) +
           "select processdate,sol_id,tavrinenumber, DorvaniPost_ac,referenceno ,pocode,amount,flag  from ( select "
           "isnull(Sol_id,'') as sol_id ,isnull(tavrinenumber,'') as tavrinenumber,WorkerAccount  as "
           "DorvaniPost_ac,WorkerName ,a.ReferenceNo  as referenceno ,pocode ,Amount,flag,processdate  from (select "
           "MsgSerial ,ReferenceNo ,WorkerName,pocode,Amount,Flag,WorkerAccount , ProcessDate   from "
           "kolvazal.dbo.WorkerRecords where " +
           lineFilter +
           " ) a left outer Join (select DorvaniNo,TavrineNumber ,Sol_ID , Msgserial,ReferenceNo   from "
           "kolvazal.dbo.tavrinetransactions  where " +
           transactionFilter +
           "  ) b on  a.WorkerAccount = b.DorvaniNo and a.ReferenceNo = b.ReferenceNo ) a " + std::string(tail) +
           " order by processdate";
}

}  // namespace

// Status 'E' lines are excluded, and the processed date is compared as mm/dd/yyyy text.
std::string processedLines(Day day, std::string_view orderBy) {
    return "select * from ( select Transdate,ftonumber,sol_id,dorvanino,isnull(tavrinenumber,'') as "
           "tavrinenumber,Amount, (case when status = 'P' then 'Processed' else Remarks end) as reason ,  "
           "CONVERT(varchar(12),processeddate,101) as processeddate from kolvazal.dbo.TavrineTransactions where "
           "Status <> 'E') a where processeddate = '" +
           dateLiteral(day) + " ' order by " + std::string(orderBy);
}

// Only status 'E' lines prepared on or before the day, which is the set processedLines leaves out.
std::string pendingLines(Day day, std::string_view orderBy) {
    return "select * from ( select transdate,ftonumber,sol_id,dorvanino,isnull(tavrinenumber,'') as "
           "tavrinenumber,Amount, (case when status = 'P' then 'Processed' else Remarks end) as reason ,  "
           "prepareddate from kolvazal.dbo.TavrineTransactions where Status = 'E') a where prepareddate <= '" +
           dateLiteral(day) + "' order by " + std::string(orderBy);
}

// The union drops duplicate rows from the two received tables. Only FTOs with msgserial2 and flag
// still null are kept.
std::string pendingFtos(std::string_view orderBy) {
    return " select * from ((select tdate,ftonumber,numberrecd,amountrecd As ReceivedAmount  from "
           "kolvazal.dbo.filesreceived where msgserial2 is null and flag is null) union (select "
           "tdate,ftonumber,numberrecd,amountrecd As ReceivedAmount  from kolvazal.dbo.filesreceivedback where "
           "msgserial2 is null and flag is null) ) a order by " +
           std::string(orderBy);
}

// Processed lines are grouped by file and transaction ID, rejected lines by file alone. The full
// join keeps a file that has only one side, and isnull turns the missing counts and amounts into
// 0.
std::string ttumSummary(Day day) {
    const std::string d = dateLiteral(day);
    return " select isnull(a.filenumber,0) as filenumber,isnull(transactionid,'') as transactionid, isnull(pro_cou,0) "
           "as pro_cou,isnull(pro_amount,0) as pro_amount ,isnull(rej_cou,0) as rej_cou,isnull(rej_amount,0) as "
           "rej_amount from (select filenumber,transactionid,COUNT(*) as pro_cou, SUM(amount) as pro_amount from "
           "kolvazal.dbo.TavrineTransactions where PreparedDate = '" +
           d +
           "'  and status = 'P'  group by filenumber,transactionid ) a full join (select filenumber,COUNT(*) as "
           "rej_cou, SUM(amount) as rej_amount from kolvazal.dbo.TavrineTransactions where PreparedDate = '" +
           d + "'  and status = 'I'  group by filenumber ) b on a.filenumber = b.filenumber  order by filenumber";
}

std::string ledgerByAccount(std::string_view account) {
    const std::string value = sql::escaped(account);
    return ledger("", "WorkerAccount  = '" + value + "'", "dorvanino = '" + value + "'", " ");
}

// Prefix match: "AB" finds every reference starting with AB.
std::string ledgerByReference(std::string_view reference) {
    const std::string value = sql::escaped(reference);
    return ledger(" ", "referenceno like '" + value + "%'", "referenceno like '" + value + "%'", "");
}

// Both subqueries use the same window, with from inclusive and before exclusive. They are
// inner-joined on message serial, reference and account. A fileNumber is added inside the
// transactions subquery, just before its closing parenthesis. For Rejected, both Flag = 'I' and
// status = 'I' apply. Both drops these filters and selects flag instead.
std::string transactionDetail(TransactionKind kind, const StampRange& range, const std::optional<std::string>& fileNumber) {
    const std::string from = sql::escaped(range.from);
    const std::string before = sql::escaped(range.before);
    const std::string lines = "(select MsgSerial ,ReferenceNo ,WorkerName,pocode,Amount,Flag,WorkerAccount   from "
                              "kolvazal.dbo.WorkerRecords where ProcessDate >= '" +
                              from + "' and ProcessDate <  '" + before + "'";
    const std::string transactions = " Inner Join (select DorvaniNo,TavrineNumber ,Sol_ID , Msgserial,ReferenceNo   "
                                     "from kolvazal.dbo.tavrinetransactions  where ProcessedDate >= '" +
                                     from + "' and ProcessedDate <  '" + before + "'";
    const std::string end =
        (fileNumber ? "  and filenumber = " + sql::escaped(*fileNumber) + ")" : std::string("  )")) +
        " b on a.Msgserial = b.MsgSerial and a.ReferenceNo = b.ReferenceNo and a.WorkerAccount = b.DorvaniNo  order "
        "by sol_id , workeraccount";
    if (kind == TransactionKind::Both)
        return " select Sol_id,isnull(tavrinenumber,'') as tavrinenumber,WorkerAccount ,WorkerName ,a.ReferenceNo  as "
               "referenceno ,pocode ,Amount,flag  from " +
               lines + "  ) a" + transactions + "  " + end;
    const std::string status(1, statusLetter(kind));
    const std::string columns = kind == TransactionKind::Processed ? "Tavrinenumber" : "isnull(tavrinenumber,'') as tavrinenumber";
    return " select Sol_id," + columns + ",WorkerAccount ,WorkerName ,a.ReferenceNo  as referenceno ,pocode ,Amount  from " +
           lines + " and Flag = '" + status + "' ) a" + transactions + " and status = '" + status + "' " + end;
}

// Returns the distinct file numbers in the same window as transactionDetail, in ascending order.
std::string transactionFiles(TransactionKind kind, const StampRange& range) {
    const std::string status = kind == TransactionKind::Both ? std::string()
                                                              : " and Status = '" + std::string(1, statusLetter(kind)) + "'";
    return " select filenumber from kolvazal.dbo.tavrinetransactions where  ProcessedDate >= '" + sql::escaped(range.from) +
           "' and ProcessedDate <  '" + sql::escaped(range.before) + "'" + status +
           " group by filenumber  order by filenumber ";
}

// An FTO appears only when it has untouched lines in offices with a sol_id: Formno, Flag,
// UpdateChk and RejectionReason are all null. wamount and wcount are those lines' sum and count.
// MsgSerial is converted to varchar(100) for the join.
std::string receivedFtos() {
    return "  select  ftonumber,tdate2,a.MsgSerial as msgserial  , wamount,wcount from (select  "
           "FTONumber,Tdate2,MsgSerial  from kolvazal.dbo.FilesReceived  where UpdChk is null and dateupd is null) a  "
           "Inner Join (select msgserial,SUM(amount) as wamount,COUNT(msgserial) as wcount from  (select MsgSerial , "
           "Amount   from (select convert(varchar(100),MsgSerial) as msgserial ,Amount  ,pocode  from "
           "kolvazal.dbo.WorkerRecords where  Formno is null and Flag is null and UpdateChk is null and "
           "RejectionReason is null ) a inner join  (select  pocode,sol_id from kolvazal.dbo.Poinfo where sol_id is "
           "not null) b on a.pocode = b.Pocode ) a group by msgserial) b  on a.msgserial = b.msgserial";
}

std::string receivedLines(std::string_view msgSerial) {
    return " select a.pocode as pocode,workeraccount, amount from  (select pocode,workeraccount,amount from "
           "kolvazal.dbo.workerrecords where msgserial = '" +
           sql::escaped(msgSerial) +
           " ') a Inner Join (select pocode from kolvazal.dbo.poinfo where sol_id is not null) b on a.pocode = b.pocode  "
           "order by a.pocode ,WorkerAccount";
}

}  // namespace tavrine::reports::processing
