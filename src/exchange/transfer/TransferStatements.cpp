/*
 * Builds the SQL text for the Backup-Restore window and its loading repairs. The master tray is
 * the FilesReceived headers with their WorkerRecords lines, and the backup tray is
 * FilesReceivedBack with WorkerRecordsBack. Each function returns a string only, and callers run
 * them. When moving, callers should copy headers and lines before deleting them at the source.
 * Shared fragments keep the header column list, the pending-FTO conditions and the processed test
 * identical across statements.
 */
#include "exchange/transfer/TransferStatements.h"

#include "sql/Quote.h"

namespace tavrine::exchange::transfer {

namespace {

using std::string;

// The header columns every copy between the trays carries, the four drawer columns included.
const string kHeaderColumns =
    " (Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , "
    " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , "
    " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId) ";
// The select list matches kHeaderColumns column for column and in the same order, so a change to
// one must be made to the other.
const string kSelectHeaderColumns =
    "select  "
    " Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , "
    " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , "
    " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId ";

// The server computes this checksum from these header columns plus a fixed text. The statements
// that change those columns recompute it afterwards.
const string kStamp = "Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ')";

// A master FTO is pending when it has no second serial, flag, form number, update check or update
// date. Also, none of its lines may be flagged while its header still lacks a second serial.
const string kMasterConditions =
    " where msgserial2 is null and flag is null and formno is null and updchk is null and dateupd is null and "
    "MsgSerial not in (select MsgSerial from kolvazal.dbo.WorkerRecords where MsgSerial in (select MsgSerial from "
    "kolvazal.dbo.FilesReceived where MsgSerial2 is null) and Flag is not null group by MsgSerial) ";
// Backup uses the same first four tests, without the dateupd test or the line check.
const string kBackupConditions = " where msgserial2 is null and flag is null and formno is null and updchk is null";

// This test is not parenthesised, so statements that add further conditions must wrap it, as
// processedInBackupNotInMaster does.
const string kProcessed = "flag is not null or dateupd is not null";

// Serials with at least one line that has no flag, no process date and no form number.
const string kOpenLineSerials =
    " select msgserial from kolvazal.dbo.workerrecords where flag is null  and processdate is null"
    " and formno is null group by msgserial";

// Matches headers with no line in WorkerRecords. When withDuplicates is set, they must also have
// none in worker_duplicate. Only unflagged headers count in either case.
string noLineCondition(bool withDuplicates) {
    string condition = " where msgserial not   in (select msgserial from kolvazal.dbo.workerrecords group by msgserial )";
    if (withDuplicates)
        condition += " and msgserial not in (select msgserial from kolvazal.dbo.worker_duplicate group by msgserial )";
    return condition + " and flag is null";
}

string tableExists(std::string_view table) {
    return "SELECT  1 From KOLVAZAL.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND TABLE_NAME=" +
           sql::quoted(table) + " and table_schema = 'dbo'";
}

}  // namespace

string oldFtoColumnExists(std::string_view lineTable) {
    return " SELECT * FROM kolvazal.INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = " + sql::quoted(lineTable) +
           " AND COLUMN_NAME = 'OldFTONumber'";
}

string addOldFtoColumns(std::string_view lineTable) {
    return " ALTER TABLE kolvazal.[dbo].[" + string(lineTable) +
           "] ADD     [OldFTONumber] [varchar](100) NULL,[OldReferenceNo] [varchar](50) NULL";
}

// Finds open FTOs whose count of flagged, not form-numbered lines equals numberrecd. A header with
// numberrecd 4 and four such lines qualifies, while one with three does not. Serials are compared
// as varchar(60) text.
string completeFtos() {
    return "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
           "msgserial, numberrecd from kolvazal.dbo.filesreceived where msgserial2 is null) a, (select convert "
           "(varchar(60) ,msgserial) as msgserial, count(convert (varchar(60) ,msgserial)) as wcou from "
           "kolvazal.dbo.workerrecords where formno is null and flag is not null group by msgserial)b where "
           "a.msgserial=b.msgserial and a.numberrecd=b.wcou ";
}

string anyProcessDate(std::string_view msgSerial) {
    return " select top 1 ProcessDate  from kolvazal.dbo.WorkerRecords where MsgSerial = " + sql::quoted(msgSerial);
}

string linesFormNumbered(std::string_view msgSerial) {
    return "update kolvazal.dbo.WorkerRecords set Formno = 1 where msgserial = " + sql::quoted(msgSerial);
}

// Closes the header: flag P, an empty reason, DateUpd set to the ProcessDate of one of its lines,
// counter "Bridge", the given clerk and form number 1.
string headerClosed(std::string_view msgSerial, std::string_view clerk) {
    return " update kolvazal.dbo.FilesReceived set flag = 'P', rejectionreason = '', DateUpd = (select top 1 "
           "ProcessDate  from kolvazal.dbo.WorkerRecords  where MsgSerial = " + sql::quoted(msgSerial) +
           "), cntrname = 'Bridge' , clerkname = " + sql::quoted(clerk) + ", Formno = 1   where MsgSerial = " +
           sql::quoted(msgSerial);
}

// Must run after headerClosed, because the stamp covers the flag, dateupd and names that statement
// writes.
string headerStamped(std::string_view msgSerial) {
    return " update kolvazal.dbo.FilesReceived set UpdChk = " + kStamp + "  where MsgSerial = " + sql::quoted(msgSerial);
}

// Counts headers closed by the bridge that have a second serial but no flag. secondSerialsFlagged
// then updates exactly the same set.
string secondSerialsOpen() {
    return "select count(msgserial) from (select convert(varchar(100),msgserial) as msgserial ,flag,msgserial2,"
           "cntrname,formno from kolvazal.dbo.filesreceived) a where Flag is null and MsgSerial2 is not null and "
           "cntrname = 'Bridge' and Formno = 1";
}

string secondSerialsFlagged() {
    return " update kolvazal.dbo.FilesReceived set Flag = 'P', RejectionReason = '' where Flag is null and "
           "MsgSerial2 is not null and cntrname = 'Bridge' and Formno = 1";
}

string bridgeHeadersStamped() {
    return " update kolvazal.dbo.FilesReceived set UpdChk = " + kStamp + "   where   formno = 1 and cntrname = 'Bridge'";
}

string processedInBackup() {
    return "select count(msgserial) from (select convert(varchar(100),msgserial) as msgserial,flag,dateupd from "
           "kolvazal.dbo.filesreceivedback) a where " + kProcessed;
}

// Processed backup headers that are absent from the master tray, which are the ones to copy back.
string processedInBackupNotInMaster() {
    return "select msgserial from kolvazal.dbo.filesreceivedback where (" + kProcessed +
           ") and msgserial not in (select msgserial from kolvazal.dbo.filesreceived)";
}

string headersFromBackup(std::string_view serials) {
    return " insert into kolvazal.dbo.filesreceived " + kHeaderColumns + kSelectHeaderColumns + "from " +
           " kolvazal.dbo.filesreceivedback where msgserial  in " + string(serials);
}

// select * copies columns by position, so WorkerRecordsback must keep the same column layout as
// WorkerRecords.
string linesFromBackup(std::string_view serials) {
    return " insert into kolvazal.dbo.WorkerRecords  select * from  kolvazal.dbo.WorkerRecordsback where msgserial in " +
           string(serials);
}

// Lines are deleted before headers, because the subquery finds the processed serials through the
// backup headers.
string processedBackupLinesDeleted() {
    return "delete from kolvazal.dbo.WorkerRecordsback where msgserial  in  (select msgserial from "
           "kolvazal.dbo.filesreceivedback where " + kProcessed + ") ";
}

string processedBackupHeadersDeleted() { return "delete from kolvazal.dbo.filesreceivedback where " + kProcessed; }

string openLines() { return kOpenLineSerials; }

string unflaggedHeaders() { return "select ftonumber from kolvazal.dbo.filesreceived where flag is null "; }

string duplicateLinesTableExists() { return tableExists("worker_duplicate"); }

string headersWithoutLines(bool withDuplicates) {
    return "select ftonumber from kolvazal.dbo.filesreceived" + noLineCondition(withDuplicates);
}

// Uses the same condition as headersWithoutLines, so it deletes exactly the headers that query
// lists.
string headersWithoutLinesDeleted(bool withDuplicates) {
    return "delete  from kolvazal.dbo.filesreceived" + noLineCondition(withDuplicates);
}

string backupTableExists() { return tableExists("FilesReceivedBack"); }
string backupLinesTableExists() { return tableExists("WorkerRecordsBack"); }

string backupCopiesOfMasterDeleted() {
    return "delete from kolvazal.dbo.filesreceivedback where msgserial in (select msgserial from kolvazal.dbo.filesreceived)";
}

string backupLineCopiesOfMasterDeleted() {
    return "delete from kolvazal.dbo.WorkerRecordsback  where msgserial in (select msgserial from kolvazal.dbo.filesreceived)";
}

string masterTray() {
    return "select ftonumber,tdate, numberrecd,amountrecd  from KOLVAZAL.dbo.FilesReceived " + kMasterConditions;
}

string backupTray() {
    return "select ftonumber,tdate, numberrecd,amountrecd  from KOLVAZAL.dbo.FilesReceivedback " + kBackupConditions;
}

// backupTray already ends with a where clause, so the search adds "and". The escaped text is
// matched anywhere in the FTO number.
string backupTraySearch(std::string_view text) {
    return backupTray() + " and ftonumber like  '%" + sql::escaped(text) + "%'";
}

string masterSerials() { return "select ftonumber, msgserial from kolvazal.dbo.filesreceived " + kMasterConditions; }

string backupSerials() { return "select ftonumber, msgserial from kolvazal.dbo.filesreceivedback " + kBackupConditions; }

// Copies the header columns, the four drawer columns included, to the backup tray. The master
// headers are removed afterwards by masterHeadersDeleted.
string headersToBackup(std::string_view serials) {
    return " insert  into kolvazal.dbo.filesreceivedback " + kHeaderColumns + kSelectHeaderColumns +
           " from kolvazal.dbo.filesreceived where msgserial in " + string(serials);
}

string linesToBackup(std::string_view serials) {
    return " insert into kolvazal.dbo.WorkerRecordsback  select * from  kolvazal.dbo.WorkerRecords where msgserial in " +
           string(serials);
}

string masterLinesDeleted(std::string_view serials) {
    return "delete from kolvazal.dbo.WorkerRecords where msgserial in " + string(serials);
}

string masterHeadersDeleted(std::string_view serials) {
    return "delete from kolvazal.dbo.filesreceived where msgserial in " + string(serials);
}

// Bringing FTOs back to master uses the same copies as returning processed FTOs from backup.
string headersToMaster(std::string_view serials) { return headersFromBackup(serials); }
string linesToMaster(std::string_view serials) { return linesFromBackup(serials); }

string backupHeadersDeleted(std::string_view serials) {
    return "delete from kolvazal.dbo.filesreceivedback where msgserial in " + string(serials);
}

string backupLinesDeleted(std::string_view serials) {
    return "delete from kolvazal.dbo.WorkerRecordsback where msgserial in " + string(serials);
}

}  // namespace tavrine::exchange::transfer
