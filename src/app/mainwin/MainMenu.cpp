/*
 * Holds the whole menu as one ordered table and derives both the menu bar and the lookup from
 * entry name to window from it. A row on the bar starts a new top-level item, and every row after
 * it is nested under that item, so the table's order alone gives the nesting. The enable and
 * disable helpers change entries on a built window by name.
 */
#include "app/mainwin/MainMenu.h"

#include <array>
#include <string>

namespace tavrine::app {

namespace {

// One row of the menu table. opens is empty for items that only hold entries and for Exit.
struct Entry {
    std::string_view submenu;  // name of the top-level submenu holding it; empty on the bar itself
    std::string_view name;
    std::string_view caption;
    std::string_view opens;
};

// The submenu column is never looked up: mainMenuBar puts each row under the last bar row above
// it, so a row must follow its submenu and the first row must be on the bar. windowOpenedBy
// returns the first row whose name matches.
constexpr std::array<Entry, 44> kEntries{{
    {"", "ServerInfo", "ServerInfo", "ServerDet"},
    {"", "Tools", "Tools", ""},
    {"Tools", "cbsoffice", "Mapping CBS Office", "FrmMapped"},
    {"Tools", "faccounts", "Import Tavrine Accounts", "Frmzalkolva"},
    {"Tools", "Bakres", "Backup-Restore", "FrmTransfer"},
    {"Tools", "Ecbsdata", "Extact CBS Data", "FrmWrongcode"},
    {"Tools", "corstatus", "Update Correct A/c Status", "FrmCorrectAcNo"},
    {"Tools", "TTUMFILE", "Generate TTUM File", "FrmGenerate"},
    {"Tools", "RTransaction", "Reject Transactions", "FrmReGenerate"},
    {"Tools", "Pdata", "Update Processed Data", "FrmUpdate"},
    {"Tools", "Improcess", "Improper Processing", "FrmImproper"},
    {"Tools", "Dacc", "Delete Account No.", "FrmLedger1"},
    {"Tools", "HeldupManual", "Heldup FTOs Manual Updation", "FrmUpdatePOname"},
    {"Tools", "xmlfile", "XML File Creation", "Frmxmlfile"},
    {"Tools", "UpdID", "Update Transaction ID", "FrmTransactionID"},
    {"", "repts", "&Reports     ", ""},
    {"repts", "Rcbs", "Data Received for Processing CBS office", "Frmrecdrpt"},
    {"repts", "PR", "Processed Report", "FrmProcessed"},
    {"repts", "PSR", "Pending Status Report", "FrmUnProcessed"},
    {"repts", "pbsnotri", " BO Wise Report   ", "FrmBO_Details"},
    {"repts", "Transay", "Transactions for Day", "FrmTransaction_day"},
    {"repts", "Summary_ttum", "Summary Report for TTUM Files", "Frm_sum_TTUM"},
    {"repts", "Transper", "Transactions for Period", "FrmTransaction_per"},
    {"repts", "Ledacc", "Ledger Acct No / Beneficiary ID", "FrmLedger"},
    {"repts", "FTOBank", "Track FTO No with Bank Statement", "FrmPFMSStatus"},
    {"", "rpt11", "Report1", ""},
    {"rpt11", "PFMS_fto", "PFMS FTO Details", "FrmPFMS"},
    {"rpt11", "Miss", "Missing Entries - DorvaniPost", "FrmJunk"},
    {"rpt11", "DoubleFTO", "Double Payment in FTO", "FrmDuplicatePaid"},
    {"rpt11", "DoubleRecd", "FTO Received Double for Processing", "FrmDuplicateFTORecd"},
    {"rpt11", "BOwise", "BOWise Report", "FrmBODetails"},
    {"rpt11", "FProcessed", "FullyProcessed", "FrmFileCreate"},
    {"rpt11", "PProcessed", "PendingFTOs", "FrmPending"},
    {"rpt11", "pkolva", "Comparison Kolva-zAL-PO data", "e_Frmzalkolva"},
    {"rpt11", "IProcessed", "IncompletelyProcessedFTO's", "FrmIncomplete"},
    {"rpt11", "FTOJunk", "FTO With Junk A/c Numbers", "FrmDiff"},
    {"rpt11", "acsum", "Account Summary / Detail", "Frmacsum"},
    {"rpt11", "TrackPFMS", "Track PFMS FTO with Bank Statement", "e_FrmPFMSStatus"},
    {"rpt11", "NIC_data", "NIC data Comparison", "FrmBODetails1"},
    {"rpt11", "Regen_FTO", "ReGenerated FTO Details", "Frm_Rep_Re_gen"},
    {"", "ftos", "FTO Status By", ""},
    {"ftos", "FTONo", "FTO Number", "FrmFTOStatusF"},
    {"ftos", "MsgNo", "Message Number", "FrmFTOStatus"},
    {"", "exit", "     &Exit     ", ""},
}};

// Each name goes through the window's menu lookup, which takes a std::string.
void setEnabled(forms::Form& window, std::initializer_list<std::string_view> names, bool enabled) {
    for (auto name : names) window.menu(std::string(name)).enabled = enabled;
}

}  // namespace

std::vector<forms::MenuItem> mainMenuBar() {
    std::vector<forms::MenuItem> bar;
    for (const auto& e : kEntries) {
        forms::MenuItem item;
        item.name = std::string(e.name);
        item.caption = std::string(e.caption);
        if (e.submenu.empty()) {
            bar.push_back(std::move(item));
        } else {
            // Nesting is only one level deep: an entry row never receives entries of its own.
            bar.back().entries.push_back(std::move(item));  // entries follow their submenu
        }
    }
    return bar;
}

// A linear search over the table: "PR" gives "FrmProcessed", "ServerInfo" gives "ServerDet", and
// "Tools" gives an empty string.
std::string_view windowOpenedBy(std::string_view entryName) {
    for (const auto& e : kEntries)
        if (e.name == entryName) return e.opens;
    return {};
}

void enableMenus(forms::Form& window, std::initializer_list<std::string_view> names) {
    setEnabled(window, names, true);
}

// These are the same six entries that the head-office check in StartupChecks disables when no head
// office is named.
void enableHeadOfficeEntries(forms::Form& mainWindow) {
    enableMenus(mainWindow, {menu::kImportAccounts, menu::kExtract, menu::kCorrectStatus, menu::kGenerateTtum,
                             menu::kRejectTransactions, menu::kProcessedData});
}

void disableMenus(forms::Form& window, std::initializer_list<std::string_view> names) {
    setEnabled(window, names, false);
}

}  // namespace tavrine::app
