// The start-up steps that report: shifted account-map imports, and the FTOs still pending in
// this tool or in the sibling system, which also decide the cycle menu entries.
#include <string>

#include "common/Dates.h"
#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/StartupReports.h"
#include "app/mainwin/StartupTables.h"
#include "app/shell/Titles.h"
#include "app/shell/Support.h"
#include "sql/PeekedResultSet.h"
#include "sql/Quote.h"

namespace tavrine::app {

using namespace startup;

void StartupChecks::cleanAccountMap() {
    const std::string blankAccount = " where dv_account_number is null or dv_account_number = ''";
    if (sql_.hasRow(" select * from " + accountMap + blankAccount))
        sql_.execute("delete from " + accountMap + blankAccount);

    {
        sql::PeekedResultSet shifted(sql_.query("select dv_account_number from " + accountMap +
                                                " where DV_Account_Number = SOL_ID group by dv_account_number"));
        if (shifted.empty()) return;
        services_.dialogs.info(
            "Kindly redo the importing of  old account new account mapping process once again for this SOL ID...",
            kInfoDoneTitle);
        showReport(reports::writeReport(services_.programFolder, wrongImportReport(), shifted).path);
    }
    sql_.execute("delete from " + accountMap + "  where DV_Account_Number = SOL_ID ");
}

void StartupChecks::pendingReports() {
    {
        sql::PeekedResultSet pendingHere(sql_.query(
            " select convert(varchar(12),tdate2,103) as tdate ,FTONumber,AmountRecd from " + filesReceived +
            " where MsgSerial in (select msgserial from " + transactions + "  where prepareddate <> '" +
            monthFirst(today()) +
            "' and  (status = 'E' or  ProcessedDate is null) group by msgserial) and MsgSerial2 is  null  order by tdate2"));
        if (!pendingHere.empty()) {
            // Lines of an earlier processing day are not processed yet: only that can go on.
            showReport(reports::writeReport(services_.programFolder, pendingInBridgeReport(), pendingHere).path);
            enableMenus(window_, {menu::kBackupRestore, menu::kProcessedData});
            disableMenus(window_, {menu::kExtract, menu::kCorrectStatus, menu::kGenerateTtum, menu::kRejectTransactions});
            return;
        }
    }

    closeStampedFtosOfPostedLines();

    sql::PeekedResultSet pendingInPost(sql_.query(
        std::string(" select convert(varchar(12),tdate2,103) as tdate ,FTONumber,AmountRecd from ") + filesReceived +
        " where MsgSerial in" + " (select MsgSerial  from " + workerRecords +
        " where flag is not null  and Formno is null group by MsgSerial ) and MsgSerial2 is  null  order by tdate2"));
    if (pendingInPost.empty()) return;
    showReport(reports::writeReport(services_.programFolder, pendingInPostReport(), pendingInPost).path);
    services_.dialogs.info(
        "Kindly ensure that whether the FTOs showing the earlier screen is not processed earlier in dorvanipost "
        "before you are starting to post in Dorvanipost. If already processed but showing as unprocessed send your "
        "kolvazal database backup in zip / rar format with FTO details for solution to " +
            std::string(kSupportMailbox) + "....",
        kInfoDoneTitle);
    enableMenus(window_, {menu::kBackupRestore});
    disableMenus(window_,
                 {menu::kExtract, menu::kCorrectStatus, menu::kGenerateTtum, menu::kRejectTransactions, menu::kProcessedData});
}

// Headers that carry a stamp but were never closed, although every line has its status and stamp.
void StartupChecks::closeStampedFtosOfPostedLines() {
    const Rows ftos = sql_.rows(" select MsgSerial,NumberRecd  from " + filesReceived +
                                " where DateUpd is null and UpdChk is not null and Flag is null");
    for (const auto& row : ftos.rows) {
        if (row[1].isNull()) continue;
        const std::string serialText = text(row[0]);
        const std::string m = sql::quoted(serialText);
        if (!sql_.hasRow("select msgserial from (select convert(varchar(100),msgserial) as msgserial, flag , updatechk "
                         "from " + workerRecords + ") a where Flag is not null and UpdateChk is not null and MsgSerial  = " +
                         m + " group by MsgSerial having COUNT(msgserial) = " + std::to_string(row[1].toInteger())))
            continue;
        const Rows posted = sql_.rows(" select * from  (select msgserial,convert(varchar(10),processdate,101) as "
                                      "processdate,Formno  from " + workerRecords + " where  MsgSerial = " + m +
                                      " and Formno is not null) a group by msgserial,processdate,formno");
        if (posted.empty()) continue;
        const auto& first = posted.rows.front();
        const std::string processDate = text(first[posted.column("processdate")]);
        if (processDate.empty()) continue;  // no day to close the FTO with
        const std::string postedSerial = sql::quoted(text(first[posted.column("msgserial")]));
        const std::string formNo = std::to_string(first[posted.column("formno")].toInteger());
        // The lines and the header close together, or not at all.
        sql::Transaction unit(sql_.connection());
        sql_.execute(" update " + workerRecords + " set Formno = " + formNo + " where MsgSerial = " + postedSerial);
        sql_.execute("  update " + filesReceived + "  set  cntrname = 'Bridge' , clerkname = " + sql::quoted(clerkName()) +
                     ", flag = 'P', rejectionreason = '' , Formno = " + formNo + ",dateupd = '" + sql::escaped(processDate) +
                     "' where MsgSerial = " + postedSerial);
        sql_.execute(" update " + filesReceived + " set UpdChk = " + ftoStamp + " where msgserial  = " + m +
                     " and msgserial2 is null");
        unit.commit();
    }
}

}  // namespace tavrine::app
