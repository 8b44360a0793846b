/*
 * Builds the SQL text for the start-up checks, repairs and pending reports as plain strings,
 * splicing in qualified table names and stamp expressions from the tables header. Serials and
 * clerk names pass through q, while numbers are spliced with std::to_string. Several queries join
 * a header subquery a to a per-serial line count b on msgserial converted to varchar, then compare
 * the header's NumberRecd with that count to tell whether every line reached a given state. Check
 * and repair pairs share one condition, so an update or delete hits exactly the rows its check
 * found.
 */
#include "app/mainwin/StartupStatements.h"

#include "app/mainwin/StartupTables.h"
#include "db/Status.h"
#include "sql/Quote.h"

namespace tavrine::app::startup {
namespace {

// Short alias so the long statements below stay readable.
std::string q(std::string_view value) { return sql::quoted(value); }

// Shared by blankAccounts and deleteBlankAccounts, so the delete removes exactly the rows the
// check reports. A null and an empty account number both count as blank.
const std::string kBlankAccount = " where dv_account_number is null or dv_account_number = ''";

// Selects lines that are stamped, have no form number and a flag other than 'E', and belong to
// headers that have a second serial and are both stamped and dated. The check and the update that
// sets Formno to 1 share this condition, so both see the same lines.
std::string secondSerialLinesCondition() {
    return " where UpdateChk is not null  and Formno is null and flag <> 'E'  and MsgSerial in "
           "(select msgserial from " +
           filesReceived + " where MsgSerial2 is  not null and updchk is not null and dateupd is not null)";
}

}  // namespace

std::string lastWorkingDay() { return "select * from post.qmr.last_working_day"; }

// Adds a nullable int column named flag to the environment table. SQL Server rejects adding a
// column that already exists.
std::string addEnvironmentFlag() {
    return " ALTER TABLE " + db::tables::Environment.qualifiedName() + " ADD [flag] [int] NULL";
}

// Yields a row only when some environment row holds the schema-done flag value, so an empty result
// means that step is not recorded.
std::string schemaDone() {
    return "select flag  from " + db::tables::Environment.qualifiedName() + " where flag = " +
           std::to_string(db::environment_flag::kSchemaDone);
}

std::string headOfficeNamed() { return "select * from post.qmr.default_po_name where pocategory = 'H'"; }

// A transaction counts once if it is in error ('E') or has no processed date, even when both hold.
std::string unprocessedTransactions() {
    return "select count(*) from " + transactions + " where STATUS = 'E' or processeddate is null";
}

// Lines stamped but without a flag. unsetOrphanLineStamps repeats this condition to clear exactly
// these stamps.
std::string orphanLineStamps() {
    return "select * from " + workerRecords + " where Flag is null and UpdateChk is not null";
}

std::string unsetOrphanLineStamps() {
    return "update " + workerRecords + " set UpdateChk = null where Flag is null and UpdateChk is not null";
}

// Selects serials in the backup header table that have at least one flagged line in the backup
// line table. Grouping keeps each serial once.
std::string backupTraySerialsWithStatus() {
    return "select msgserial from " + filesReceivedBack + " where MsgSerial in (select MsgSerial  from " +
           workerRecordsBack + " where Flag is not null group by MsgSerial )";
}

std::string ftoHeader(std::string_view msgSerial) {
    return "select msgserial from " + filesReceived + " where msgserial = " + q(msgSerial);
}

// Both column lists are named, so the column order of the header table and its backup need not
// match.
std::string returnFtoFromBackup(std::string_view msgSerial) {
    return " insert into " + filesReceived + " " +
           " (Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , " +
           " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , " +
           " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId) " + "select  " +
           " Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , " +
           " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , " +
           " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId from " + " " + filesReceivedBack +
           " where msgserial = " + q(msgSerial);
}

// Copies with select *, so this relies on the line table and its backup having the same columns in
// the same order.
std::string returnLinesFromBackup(std::string_view msgSerial) {
    return " insert into " + workerRecords + "  select * from " + " " + workerRecordsBack + " where msgserial  = " +
           q(msgSerial);
}

std::string deleteBackupLines(std::string_view msgSerial) {
    return "delete from " + workerRecordsBack + " where msgserial  = " + q(msgSerial);
}

std::string deleteBackupFto(std::string_view msgSerial) {
    return "delete from " + filesReceivedBack + " where msgserial  = " + q(msgSerial);
}

// Pairs each undated first-serial header with the distinct PreparedDate values of its unprocessed
// transactions. A header whose transactions carry two prepared dates yields two rows. The caller
// dates it once per row, so the last row wins.
std::string ftosInProcessingWithoutDate() {
    return "  select a.MsgSerial as msgserial ,prepareddate  from  (select * from " + filesReceived +
           " where dateupd is null and MsgSerial2 is null) a,  (select msgserial,PreparedDate  from " + transactions +
           " where processeddate is null group by MsgSerial,PreparedDate ) b where a.MsgSerial = "
           "b.Msgserial ";
}

// monthFirstDay is spliced between quotes as given. The caller passes the value of monthFirst.
std::string dateFto(std::string_view monthFirstDay, std::string_view msgSerial) {
    return " update " + filesReceived + " set DateUpd = '" + std::string(monthFirstDay) + "' where msgserial = " +
           q(msgSerial);
}

// Lists a flagged first-serial header whose count of lines without a form number differs from
// NumberRecd. Example: NumberRecd 5 with 2 such lines gives 2 ≠ 5, so the header is listed. A
// header with no such lines is absent from b, so the join drops it.
std::string partlyPostedFtos() {
    return "select a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as msgserial, "
           "numberrecd,DateUpd,updchk from " + filesReceived +
           " where msgserial2 is null and Flag is not null) a, (select convert (varchar(60) ,msgserial) as msgserial, "
           "count(convert (varchar(60) ,msgserial)) as wcou from " + workerRecords +
           " where  formno is null  group by msgserial)b where a.msgserial=b.msgserial and a.numberrecd<>b.wcou ";
}

// Lists the distinct form numbers already on the serial's lines. The caller copies the first one
// onto the rest.
std::string formNumbersOf(std::string_view msgSerial) {
    return " select formno from " + workerRecords + " where formno is not null and msgserial = " + q(msgSerial) +
           "  group by formno";
}

// Only lines still without a form number change, so lines that already have one keep it.
std::string giveFormNumber(std::int64_t formNo, std::string_view msgSerial) {
    return " update " + workerRecords + "  set formno = " + std::to_string(formNo) +
           " where formno is null  and msgserial = " + q(msgSerial) + " ";
}

std::string stampLinesOf(std::string_view msgSerial) {
    return "update " + workerRecords + " set  UpdateChk =   " + lineStamp + " where  msgserial = " + q(msgSerial) + " ";
}

std::string secondSerialLinesWithoutFormNumber() {
    return " select * from " + workerRecords + secondSerialLinesCondition();
}

std::string giveSecondSerialLinesFormNumber() {
    return " update " + workerRecords + " set Formno = 1" + secondSerialLinesCondition();
}

// The count is of headers that have a second serial and no flag. closeSecondSerials uses the same
// condition.
std::string secondSerialsWithoutStatus() {
    return "select count(msgserial) from (select convert(varchar(100),msgserial) as "
           "msgserial,MsgSerial2 ,Flag  from " + filesReceived +
           ") a  where msgserial2 is not null and flag is null";
}

// Clears the second serial and marks the header 'P' with an empty rejection reason.
std::string closeSecondSerials() {
    return " update " + filesReceived +
           " set msgserial2 = null,flag = 'P',rejectionreason = '' where msgserial2 is not null and flag is null";
}

// Restamps every flagged first-serial header dated before the current server time, whether or not
// it was stamped already.
std::string stampDatedFtos() {
    return "update " + filesReceived + " set UpdChk = " + ftoStamp +
           "  where MsgSerial2 is null and  DateUpd < getdate() and dateupd is not null and flag is not null";
}

// Matches when every line lacks a form number and has a flag. Example: NumberRecd 4 with 4 such
// lines matches. If one of the 4 lines has a form number, the count is 3 and the header does not
// match.
std::string fullyProcessedFtos() {
    return "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
           "msgserial, numberrecd from " + filesReceived +
           " where msgserial2 is null) a, (select convert (varchar(60) ,msgserial) as msgserial, count(convert "
           "(varchar(60) ,msgserial)) as wcou from " + workerRecords +
           " where formno is null and flag is not null group by msgserial)b where a.msgserial=b.msgserial and "
           "a.numberrecd=b.wcou ";
}

// Returns a row when the serial has any line. Without an order, which line's date comes back is
// not fixed.
std::string firstProcessDate(std::string_view msgSerial) {
    return " select top 1 ProcessDate  from " + workerRecords + " where MsgSerial = " + q(msgSerial);
}

std::string giveLinesFormNumberOne(std::string_view msgSerial) {
    return "update " + workerRecords + " set Formno = 1 where msgserial = " + q(msgSerial);
}

// Marks the header 'P', sets Formno to 1 and cntrname to 'Bridge', and copies DateUpd from one
// line's ProcessDate using the same subquery as firstProcessDate.
std::string closeFto(std::string_view msgSerial, std::string_view clerk) {
    const std::string m = q(msgSerial);
    return " update " + filesReceived +
           " set flag = 'P', rejectionreason = '', DateUpd = (select top 1 ProcessDate  from " +
           workerRecords + "  where MsgSerial = " + m + "), cntrname = 'Bridge' , clerkname = " + q(clerk) +
           ", Formno = 1   where MsgSerial = " + m;
}

// Lists flagged first-serial headers whose lines all have a flag other than 'E'. DateUpd and
// UpdChk come back so the caller can skip headers that are already dated and stamped.
std::string closedFtosToDate() {
    return " select ftonumber,a.msgserial as msgserial,dateupd,updchk from (Select ftonumber,convert "
           "(varchar(60),msgserial) as msgserial, numberrecd,DateUpd,updchk from " + filesReceived +
           " where msgserial2 is null and Flag is not null) a, (select convert (varchar(60) ,msgserial) as msgserial, "
           "count(convert (varchar(60) ,msgserial)) as wcou from " + workerRecords +
           " where  flag is not null and Flag <> 'E' group by msgserial)b where a.msgserial=b.msgserial and "
           "a.numberrecd=b.wcou ";
}

// If the serial has no lines, the subquery yields nothing and DateUpd becomes null.
std::string dateFtoByItsLines(std::string_view msgSerial) {
    const std::string m = q(msgSerial);
    return " update " + filesReceived + " set  DateUpd = (select top 1 ProcessDate  from " + workerRecords +
           "  where MsgSerial = " + m + ")  where MsgSerial = " + m;
}

// Union all of two cases. In the first, every line has a form number and a flag but no stamp. In
// the second, the header is dated, has a form number and no stamp while every line is stamped.
std::string postedFtosToStamp() {
    return "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
           "msgserial, numberrecd from " + filesReceived +
           " where msgserial2 is null) a, (select convert (varchar(60) ,msgserial) as msgserial, count(convert "
           "(varchar(60) ,msgserial)) as wcou from " + workerRecords +
           " where Formno is not null and UpdateChk  is null and flag is not null group by msgserial)b where "
           "a.msgserial=b.msgserial and a.numberrecd=b.wcou union all select ftonumber,a.msgserial as msgserial from "
           "(Select ftonumber,convert (varchar(60),msgserial) as msgserial, numberrecd from " + filesReceived +
           " where msgserial2 is null and UpdChk is null and Formno is not null and DateUpd is not null ) a, (select "
           "convert (varchar(60) ,msgserial) as msgserial, count(convert (varchar(60) ,msgserial)) as wcou from " +
           workerRecords +
           " where Formno is not null and UpdateChk  is not null and flag is not null group by msgserial)b where "
           "a.msgserial=b.msgserial and a.numberrecd=b.wcou ";
}

// Goes from FTO numbers to serials through first-serial headers, then stamps every line of those
// serials.
std::string stampLinesOfFtos(std::string_view ftoNumbers) {
    return "update " + workerRecords + " set  UpdateChk =   " + lineStamp +
           " where msgserial in (select MsgSerial  from " +
           filesReceived + " where ftonumber  in (" + std::string(ftoNumbers) + ") and MsgSerial2 is null)";
}

std::string stampFtos(std::string_view ftoNumbers) {
    return " update " + filesReceived + " set UpdChk = " + ftoStamp + "  where ftonumber  in (" +
           std::string(ftoNumbers) + ") and MsgSerial2 is null";
}

std::string stampFto(std::string_view msgSerial) {
    return " update " + filesReceived + " set UpdChk = " + ftoStamp + "  where MsgSerial = " + q(msgSerial);
}

std::string blankAccounts() { return " select * from " + accountMap + kBlankAccount; }

std::string deleteBlankAccounts() { return "delete from " + accountMap + kBlankAccount; }

// A shifted import leaves the account number equal to the SOL ID. Grouping lists each such value
// once for the report.
std::string shiftedImports() {
    return "select dv_account_number from " + accountMap +
           " where DV_Account_Number = SOL_ID group by dv_account_number";
}

std::string deleteShiftedImports() { return "delete from " + accountMap + "  where DV_Account_Number = SOL_ID "; }

// Selects first-serial headers with a transaction in error or unprocessed, prepared on a day other
// than monthFirstToday. Style 103 renders tdate2 as dd/mm/yyyy text, while the order still uses
// the date column.
std::string pendingInBridge(std::string_view monthFirstToday) {
    return " select convert(varchar(12),tdate2,103) as tdate ,FTONumber,AmountRecd from " + filesReceived +
           " where MsgSerial in (select msgserial from " + transactions + "  where prepareddate <> '" +
           std::string(monthFirstToday) +
           "' and  (status = 'E' or  ProcessedDate is null) group by msgserial) and MsgSerial2 is  null  "
           "order by tdate2";
}

// Selects first-serial headers with a flagged line that has no form number. The three columns
// match pendingInBridge, so both share one report layout.
std::string pendingInPost() {
    return std::string(" select convert(varchar(12),tdate2,103) as tdate ,FTONumber,AmountRecd from ") + filesReceived +
           " where MsgSerial in" + " (select MsgSerial  from " + workerRecords +
           " where flag is not null  and Formno is null group by MsgSerial ) and MsgSerial2 is  null  order by tdate2";
}

// Selects headers that are stamped but neither dated nor flagged. NumberRecd comes back for the
// line-count check.
std::string stampedFtosNotClosed() {
    return " select MsgSerial,NumberRecd  from " + filesReceived +
           " where DateUpd is null and UpdChk is not null and Flag is null";
}

std::string allLinesPostedAndStamped(std::string_view msgSerial, std::int64_t lines) {
    return "select msgserial from (select convert(varchar(100),msgserial) as msgserial, flag , updatechk "
           "from " + workerRecords + ") a where Flag is not null and UpdateChk is not null and MsgSerial  = " +
           q(msgSerial) + " group by MsgSerial having COUNT(msgserial) = " + std::to_string(lines);
}

// Style 101 renders processdate as mm/dd/yyyy text, which closePostedFto splices back between
// quotes. Grouping yields one row per distinct serial, date and form number.
std::string postedFormNumbers(std::string_view msgSerial) {
    return " select * from  (select msgserial,convert(varchar(10),processdate,101) as "
           "processdate,Formno  from " + workerRecords + " where  MsgSerial = " + q(msgSerial) +
           " and Formno is not null) a group by msgserial,processdate,formno";
}

// formNo is spliced unquoted; the caller builds it with std::to_string.
std::string setLinesFormNumber(std::string_view formNo, std::string_view msgSerial) {
    return " update " + workerRecords + " set Formno = " + std::string(formNo) + " where MsgSerial = " + q(msgSerial);
}

// processDate goes through sql::escaped because it sits inside quotes written here, unlike the
// serial and clerk, which q quotes whole.
std::string closePostedFto(std::string_view clerk, std::string_view formNo, std::string_view processDate,
                           std::string_view msgSerial) {
    return "  update " + filesReceived + "  set  cntrname = 'Bridge' , clerkname = " + q(clerk) +
           ", flag = 'P', rejectionreason = '' , Formno = " + std::string(formNo) + ",dateupd = '" +
           sql::escaped(processDate) + "' where MsgSerial = " + q(msgSerial);
}

// Stamps the header only while it has no second serial.
std::string stampFirstSerialFto(std::string_view msgSerial) {
    return " update " + filesReceived + " set UpdChk = " + ftoStamp + " where msgserial  = " + q(msgSerial) +
           " and msgserial2 is null";
}

}  // namespace tavrine::app::startup
