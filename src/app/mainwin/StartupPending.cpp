// The start-up steps that report: shifted account-map imports, and the FTOs still pending in
// this tool or in the sibling system, which also decide the cycle menu entries.
#include <string>

#include "common/Dates.h"
#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/StartupReports.h"
#include "app/mainwin/StartupStatements.h"
#include "app/mainwin/StartupTables.h"
#include "app/shell/Titles.h"
#include "app/shell/Support.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::app {

using namespace startup;

void StartupChecks::cleanAccountMap() {
    if (sql_.hasRow(blankAccounts())) sql_.execute(deleteBlankAccounts());

    {
        sql::PeekedResultSet shifted(sql_.query(shiftedImports()));
        if (shifted.empty()) return;
        services_.dialogs.info(
            "Kindly redo the importing of  old account new account mapping process once again for this SOL ID...",
            kInfoDoneTitle);
        showReport(reports::writeReport(services_.programFolder, wrongImportReport(), shifted).path);
    }
    sql_.execute(deleteShiftedImports());
}

void StartupChecks::pendingReports() {
    {
        sql::PeekedResultSet pendingHere(sql_.query(pendingInBridge(monthFirst(today()))));
        if (!pendingHere.empty()) {
            // Lines of an earlier processing day are not processed yet: only that can go on.
            showReport(reports::writeReport(services_.programFolder, pendingInBridgeReport(), pendingHere).path);
            enableMenus(window_, {menu::kBackupRestore, menu::kProcessedData});
            disableMenus(window_, {menu::kExtract, menu::kCorrectStatus, menu::kGenerateTtum, menu::kRejectTransactions});
            return;
        }
    }

    closeStampedFtosOfPostedLines();

    sql::PeekedResultSet pendingThere(sql_.query(pendingInPost()));
    if (pendingThere.empty()) return;
    showReport(reports::writeReport(services_.programFolder, pendingInPostReport(), pendingThere).path);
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
    const Rows ftos = sql_.rows(stampedFtosNotClosed());
    for (const auto& row : ftos.rows) {
        if (row[1].isNull()) continue;
        const std::string serialText = text(row[0]);
        if (!sql_.hasRow(allLinesPostedAndStamped(serialText, row[1].toInteger()))) continue;
        const Rows posted = sql_.rows(postedFormNumbers(serialText));
        if (posted.empty()) continue;
        const auto& first = posted.rows.front();
        const std::string processDate = text(first[posted.column("processdate")]);
        if (processDate.empty()) continue;  // no day to close the FTO with
        const std::string postedSerial = text(first[posted.column("msgserial")]);
        const std::string formNo = std::to_string(first[posted.column("formno")].toInteger());
        // The lines and the header close together, or not at all.
        sql::Transaction unit(sql_.connection());
        sql_.execute(setLinesFormNumber(formNo, postedSerial));
        sql_.execute(closePostedFto(clerkName(), formNo, processDate, postedSerial));
        sql_.execute(stampFirstSerialFto(serialText));
        unit.commit();
    }
}

}  // namespace tavrine::app
