/*
 * Builds the SQL text for the manual-payment window. It covers the existence checks and creation
 * of the te_xmlfile tray table and the manual_pay table, the lists the two trays show, and the
 * copies and deletions that move FTOs between the FilesReceived headers and the XML tray. It also
 * covers the steps that record, stamp, read back and clear lines when a file is generated. Each
 * function only returns a string, and callers decide when to run it and in what order. Caller text
 * goes through sql::quoted or sql::escaped, while serial lists arrive already formatted.
 */
#include "exchange/manualpay/ManualPayStatements.h"

#include "common/Dates.h"
#include "sql/Quote.h"

namespace tavrine::exchange::manualpay {

namespace {

using std::string;

// Appended to every query of processed FTOs. It drops FTOs already in the XML tray, and FTOs with
// a flagged line whose ReferenceNo is already in manual_pay. It also requires the FTO number to
// begin with "sign".
const string kNotInTrayNorReported =
    " and msgserial not in (select msgserial from kolvazal.dbo.te_xmlfile) and msgserial not in (select msgserial from "
    "kolvazal.dbo.WorkerRecords where Flag is not null and  ReferenceNo in (select Ref_No from kolvazal.dbo.manual_pay) "
    "group by MsgSerial) and left(ftonumber,4) = 'sign'";

// The text in from is placed right before the schema view's name, so callers pass the keyword
// itself.
string tableExists(std::string_view table, const char* from) {
    return string("SELECT  1 ") + from + " kolvazal.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND TABLE_NAME=" +
           sql::quoted(table) + " and table_schema = 'dbo'";
}

}  // namespace

// The same check tableExists would build for te_xmlfile, written out in full.
string xmlTrayTableExists() {
    return "SELECT  1 From KOLVAZAL.INFORMATION_SCHEMA.Tables  WHERE TABLE_TYPE='BASE TABLE'  AND TABLE_NAME='te_xmlfile' "
           "and table_schema = 'dbo'";
}

string createXmlTrayTable() {
    return " CREATE TABLE kolvazal.[dbo].[te_xmlfile]([Tdate] [datetime] NULL, [MsgSerial] [uniqueidentifier] NOT NULL, "
           "[NumberRecd] [int] NULL, [AmountRecd] [money] NULL, [RcdChk] [int] NULL, [DateUpd] [datetime] NULL, [UpdChk] "
           "[int] NULL, [Tdate2] [datetime] NULL, [MsgSerial2] [uniqueidentifier] NULL, [Flag] [char](1) NULL, "
           "[RejectionReason] [char](200) NULL, [cntrname] [varchar](12) NULL, [clerkname] [varchar](20) NULL, [Formno] "
           "[int] NULL, [AgencyName] [varchar](100) NOT NULL, [FTONumber] [varchar](100) NOT NULL, [DrName] [varchar](50) "
           "NULL, [DrBBan] [varchar](35) NULL, [DrBICFI] [varchar](9) NULL, [DrBranchId] [varchar](11) NULL,process "
           "varchar(12)) ON [PRIMARY]";
}

string manualPayTableExists() { return tableExists("manual_pay", "from"); }

string createManualPayTable() {
    return " CREATE TABLE kolvazal.[dbo].[manual_pay]([REF_NO] [varchar](50) NOT NULL,[FLAG] [varchar](1) NULL,[DT_TRAN] "
           "[datetime] NULL,[Acctno] [varchar](15) NOT NULL,[AMOUNT] [int] NOT NULL,[Remarks] [varchar](80) NOT "
           "NULL,[Pro_TRAN] [datetime] NULL,[xml_date] [datetime] NULL,[muser] [varchar](15)  NULL) ON [PRIMARY]";
}

// Adds ref_no as the clustered primary key, so a later insert of a REF_NO already in manual_pay
// fails.
string manualPayKeyAdded() {
    return " ALTER TABLE [kolvazal].[dbo].[manual_pay] WITH NOCHECK ADD PRIMARY KEY  CLUSTERED ([ref_no])  ON [PRIMARY]";
}

// Removes from the tray any FTO with a flagged line whose reference is already recorded in
// manual_pay.
string reportedFtosLeaveXmlTray() {
    return "delete from kolvazal.dbo.te_xmlfile where msgserial in  (select msgserial from kolvazal.dbo.WorkerRecords "
           "where Flag is not null and  ReferenceNo in (select Ref_No from kolvazal.dbo.manual_pay) group by MsgSerial)";
}

string xmlTray() { return "select ftonumber,tdate, numberrecd,amountrecd  from KOLVAZAL.dbo.te_xmlfile "; }

// Both ends are inclusive: dateupd from 00:00:00 on the first day through 23:59:59 on the last,
// each day formatted by isoDay.
string processedTray(std::chrono::year_month_day from, std::chrono::year_month_day to) {
    return "select ftonumber,tdate, numberrecd,amountrecd  from KOLVAZAL.dbo.FilesReceived  where msgserial2 is not null  "
           "and  dateupd >=  '" + isoDay(from) + " 00:00:00' and dateupd <= '" + isoDay(to) + " 23:59:59'" +
           kNotInTrayNorReported;
}

// The search text is escaped, then wrapped in % wildcards so it matches anywhere in the FTO
// number.
string processedTraySearch(std::string_view text) {
    return "select ftonumber,tdate, numberrecd,amountrecd  from KOLVAZAL.dbo.FilesReceived where msgserial2 is not null "
           "and ftonumber like  '%" + sql::escaped(text) + "%'" + kNotInTrayNorReported;
}

string processedSerials() {
    return "select ftonumber, msgserial from kolvazal.dbo.filesreceived where msgserial2 is not null" + kNotInTrayNorReported;
}

string xmlTraySerials() { return "select ftonumber, msgserial from kolvazal.dbo.te_xmlfile"; }

// serials must already be a parenthesised list usable after "in". Only the listed header columns
// are copied, so the four Dr columns of te_xmlfile stay NULL.
string ftosIntoXmlTray(std::string_view serials) {
    return " insert into kolvazal.dbo.te_xmlfile  (Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk ,  "
           "Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname ,  Formno, AgencyName ,FTONumber) select   "
           "Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk ,  Tdate2 ,MsgSerial2,Flag ,RejectionReason "
           ",cntrname ,clerkname ,  Formno, AgencyName ,FTONumber from  kolvazal.dbo.filesreceived where msgserial  in " +
           string(serials);
}

string ftosOutOfXmlTray(std::string_view serials) {
    return "delete from kolvazal.dbo.te_xmlfile where msgserial in " + string(serials);
}

string officeCode() { return "select pocode from kolvazal.dbo.environment"; }

// DT_TRAN is rebuilt from the TransDate text by swapping its first two fields: "AB/CD/EFGH"
// becomes "CD/AB/EFGH". A non-empty rejection reason is right-trimmed and gets "-M" appended,
// while an empty one stays empty. Only lines of FTOs in the XML tray are recorded.
string linesRecorded() {
    return "insert into kolvazal.dbo.manual_pay (acctno,amount,dt_tran,ref_no,pro_tran,remarks,flag)   select "
           "WorkerAccount ,Amount,substring(TransDate,4,2) +'/' + left(transdate,2) + '/'+ right(transdate,4) as "
           "transdate,ReferenceNo,processdate,(case when RejectionReason <> '' then RTRIM(rejectionreason)+ '-M' else '' "
           "end) as rejectionreason   ,flag   from kolvazal.dbo.WorkerRecords where msgserial in (select msgserial from "
           "kolvazal.dbo.te_xmlfile)        ";
}

// Touches every manual_pay row still without an xml_date, which includes the rows just recorded.
string operatorStamped(std::string_view operatorName) {
    return "update kolvazal.dbo.manual_pay set muser = " + sql::quoted(operatorName) + " where xml_date is null";
}

// Must run after operatorStamped, because both pick rows by xml_date being null and this statement
// fills it.
string generationDateStamped(std::chrono::year_month_day day) {
    return "update kolvazal.dbo.manual_pay set xml_date = '" + monthFirst(day) + "' where xml_date is null";
}

// Returns every row stamped with that day, including rows from earlier runs that chose the same
// day.
string linesOfGenerationDate(std::chrono::year_month_day day) {
    return "select *  from kolvazal.dbo.manual_pay where xml_date = '" + monthFirst(day) + "'";
}

// Empties the tray table completely, whatever FTOs it holds.
string xmlTrayEmptied() { return " truncate table kolvazal.dbo.te_xmlfile"; }

}  // namespace tavrine::exchange::manualpay
