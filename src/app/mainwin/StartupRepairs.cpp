// The start-up repairs that bring FTOs left half done by interrupted runs back into a
// consistent state. Each one finds nothing to do on a consistent database.
#include <string>

#include "common/Dates.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/StartupTables.h"
#include "common/Text.h"
#include "sql/Quote.h"

namespace tavrine::app {

using namespace startup;

std::string startup::text(const sql::Value& value) { return trimmed(value.toText()); }

namespace {

// "'a','b'" from the FTO numbers of the rows, for an "in (...)" condition.
std::string ftoNumberList(const Rows& rows) {
    std::string list;
    const auto column = rows.column("ftonumber");
    for (const auto& row : rows.rows) {
        if (!list.empty()) list += ",";
        list += sql::quoted(text(row[column]));
    }
    return list;
}

std::string linesStampedStatement(const std::string& ftoNumbers) {
    return "update " + workerRecords + " set  UpdateChk =   " + lineStamp + " where msgserial in (select MsgSerial  from " +
           filesReceived + " where ftonumber  in (" + ftoNumbers + ") and MsgSerial2 is null)";
}

std::string ftoStampedStatement(const std::string& msgSerial) {
    return " update " + filesReceived + " set UpdChk = " + ftoStamp + "  where MsgSerial = " + sql::quoted(msgSerial);
}

}  // namespace

void StartupChecks::clearOrphanLineStamps() {
    if (!sql_.hasRow("select * from " + workerRecords + " where Flag is null and UpdateChk is not null")) return;
    sql_.execute("update " + workerRecords + " set UpdateChk = null where Flag is null and UpdateChk is not null");
}

// FTOs in the backup tray whose lines already carry a status belong in the main tables.
void StartupChecks::returnFromBackupTray() {
    const Rows serials = sql_.rows("select msgserial from " + filesReceivedBack +
                                   " where MsgSerial in (select MsgSerial  from " + workerRecordsBack +
                                   " where Flag is not null group by MsgSerial )");
    for (const auto& row : serials.rows) {
        const std::string m = sql::quoted(text(row[0]));
        // One unit per FTO, and never a second copy of an FTO that an interrupted run already
        // put back: then only the backup copy is removed.
        sql::Transaction unit(sql_.connection());
        if (!sql_.hasRow("select msgserial from " + filesReceived + " where msgserial = " + m)) {
            sql_.execute(" insert into " + filesReceived + " " +
                         " (Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , " +
                         " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , " +
                         " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId) " + "select  " +
                         " Tdate , MsgSerial ,NumberRecd ,AmountRecd ,RcdChk ,DateUpd,UpdChk , " +
                         " Tdate2 ,MsgSerial2,Flag ,RejectionReason ,cntrname ,clerkname , " +
                         " Formno, AgencyName ,FTONumber ,DrName ,DrBBan ,DrBICFI ,DrBranchId from " + " " +
                         filesReceivedBack + " where msgserial = " + m);
            sql_.execute(" insert into " + workerRecords + "  select * from " + " " + workerRecordsBack +
                         " where msgserial  = " + m);
        }
        sql_.execute("delete from " + workerRecordsBack + " where msgserial  = " + m);
        sql_.execute("delete from " + filesReceivedBack + " where msgserial  = " + m);
        unit.commit();
    }
}

void StartupChecks::dateFtosInProcessing() {
    const Rows ftos = sql_.rows("  select a.MsgSerial as msgserial ,prepareddate  from  (select * from " + filesReceived +
                                " where dateupd is null and MsgSerial2 is null) a,  (select msgserial,PreparedDate  from " +
                                transactions +
                                " where processeddate is null group by MsgSerial,PreparedDate ) b where a.MsgSerial = "
                                "b.Msgserial ");
    const auto serial = ftos.column("msgserial");
    const auto prepared = ftos.column("prepareddate");
    for (const auto& row : ftos.rows) {
        if (row[prepared].kind() != sql::Value::Kind::DateTime) continue;  // no day to give the FTO
        sql_.execute(" update " + filesReceived + " set DateUpd = '" + monthFirst(row[prepared].asDateTime()) +
                     "' where msgserial = " + sql::quoted(text(row[serial])));
    }
}

void StartupChecks::formNumbersOfPartlyPostedFtos() {
    const Rows ftos = sql_.rows(
        "select a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as msgserial, "
        "numberrecd,DateUpd,updchk from " + filesReceived +
        " where msgserial2 is null and Flag is not null) a, (select convert (varchar(60) ,msgserial) as msgserial, "
        "count(convert (varchar(60) ,msgserial)) as wcou from " + workerRecords +
        " where  formno is null  group by msgserial)b where a.msgserial=b.msgserial and a.numberrecd<>b.wcou ");
    for (const auto& row : ftos.rows) {
        const std::string m = sql::quoted(text(row[0]));
        const Rows formNumbers = sql_.rows(" select formno from " + workerRecords +
                                           " where formno is not null and msgserial = " + m + "  group by formno");
        if (formNumbers.empty()) continue;
        sql_.execute(" update " + workerRecords + "  set formno = " +
                     std::to_string(formNumbers.rows.front()[0].toInteger()) +
                     " where formno is null  and msgserial = " + m + " ");
        sql_.execute("update " + workerRecords + " set  UpdateChk =   " + lineStamp + " where  msgserial = " + m + " ");
    }
}

void StartupChecks::formNumbersOfSecondSerialLines() {
    const std::string condition =
        " where UpdateChk is not null  and Formno is null and flag <> 'E'  and MsgSerial in (select msgserial from " +
        filesReceived + " where MsgSerial2 is  not null and updchk is not null and dateupd is not null)";
    if (!sql_.hasRow(" select * from " + workerRecords + condition)) return;
    sql_.execute(" update " + workerRecords + " set Formno = 1" + condition);
}

void StartupChecks::closeSecondSerialsWithoutStatus() {
    const auto count = sql_.scalar("select count(msgserial) from (select convert(varchar(100),msgserial) as "
                                   "msgserial,MsgSerial2 ,Flag  from " + filesReceived +
                                   ") a  where msgserial2 is not null and flag is null")
                           .toInteger();
    if (count <= 0) return;
    sql_.execute(" update " + filesReceived +
                 " set msgserial2 = null,flag = 'P',rejectionreason = '' where msgserial2 is not null and flag is null");
    sql_.execute("update " + filesReceived + " set UpdChk = " + ftoStamp +
                 "  where MsgSerial2 is null and  DateUpd < getdate() and dateupd is not null and flag is not null");
}

void StartupChecks::closeFullyProcessedFtos() {
    const Rows ftos = sql_.rows(
        "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
        "msgserial, numberrecd from " + filesReceived +
        " where msgserial2 is null) a, (select convert (varchar(60) ,msgserial) as msgserial, count(convert "
        "(varchar(60) ,msgserial)) as wcou from " + workerRecords +
        " where formno is null and flag is not null group by msgserial)b where a.msgserial=b.msgserial and "
        "a.numberrecd=b.wcou ");
    const auto serial = ftos.column("msgserial");
    for (const auto& row : ftos.rows) {
        const std::string serialText = text(row[serial]);
        const std::string m = sql::quoted(serialText);
        if (!sql_.hasRow(" select top 1 ProcessDate  from " + workerRecords + " where MsgSerial = " + m)) continue;
        // The lines and the header close together, or not at all.
        sql::Transaction unit(sql_.connection());
        sql_.execute("update " + workerRecords + " set Formno = 1 where msgserial = " + m);
        sql_.execute(" update " + filesReceived +
                     " set flag = 'P', rejectionreason = '', DateUpd = (select top 1 ProcessDate  from " +
                     workerRecords + "  where MsgSerial = " + m + "), cntrname = 'Bridge' , clerkname = " +
                     sql::quoted(clerkName()) + ", Formno = 1   where MsgSerial = " + m);
        sql_.execute(ftoStampedStatement(serialText));
        unit.commit();
    }
}

void StartupChecks::dateAndStampClosedFtos() {
    const Rows ftos = sql_.rows(
        " select ftonumber,a.msgserial as msgserial,dateupd,updchk from (Select ftonumber,convert "
        "(varchar(60),msgserial) as msgserial, numberrecd,DateUpd,updchk from " + filesReceived +
        " where msgserial2 is null and Flag is not null) a, (select convert (varchar(60) ,msgserial) as msgserial, "
        "count(convert (varchar(60) ,msgserial)) as wcou from " + workerRecords +
        " where  flag is not null and Flag <> 'E' group by msgserial)b where a.msgserial=b.msgserial and "
        "a.numberrecd=b.wcou ");
    if (ftos.empty()) return;
    const auto serial = ftos.column("msgserial");
    const auto dateUpd = ftos.column("dateupd");
    const auto updChk = ftos.column("updchk");
    for (const auto& row : ftos.rows) {
        if (!row[dateUpd].isNull() && !row[updChk].isNull()) continue;
        const std::string serialText = text(row[serial]);
        const std::string m = sql::quoted(serialText);
        sql_.execute(" update " + filesReceived + " set  DateUpd = (select top 1 ProcessDate  from " + workerRecords +
                     "  where MsgSerial = " + m + ")  where MsgSerial = " + m);
        sql_.execute(ftoStampedStatement(serialText));
    }
    sql_.execute(linesStampedStatement(ftoNumberList(ftos)));
}

void StartupChecks::stampPostedFtos() {
    const Rows ftos = sql_.rows(
        "select ftonumber,a.msgserial as msgserial from (Select ftonumber,convert (varchar(60),msgserial) as "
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
        "a.msgserial=b.msgserial and a.numberrecd=b.wcou ");
    if (ftos.empty()) return;
    const std::string list = ftoNumberList(ftos);
    sql_.execute(linesStampedStatement(list));
    sql_.execute(" update " + filesReceived + " set UpdChk = " + ftoStamp + "  where ftonumber  in (" + list +
                 ") and MsgSerial2 is null");
}

}  // namespace tavrine::app
