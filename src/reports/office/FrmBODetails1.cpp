/*
 * NIC comparison window. On load it checks that the NIC database is restored and lists its tables
 * in the combo. OK accepts typed text only when it equals a listed table, ignoring ASCII case. It
 * then writes the comparison for the chosen date and that table, and closes only if the run
 * succeeded and show reported the report as shown.
 */
#include "reports/office/FrmBODetails1.h"

#include <algorithm>

#include "app/shell/Titles.h"
#include "common/Text.h"
#include "text/AsciiCase.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office {

FrmBODetails1::FrmBODetails1(app::Session& session, forms::Dialogs& dialogs)
    : OfficeWindow("FrmBODetails1", "BOwise Reports", session, dialogs) {
    addDate(ctl::kFromLabel, " Date", ctl::kFrom, false);
    addCombo("BO Name", true, kBlankBranch, [this] {
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kOk);
    });
    addButtons();
    control(ctl::kOk).enabled = false;
    control(ctl::kOk).onClick = [this] { ok(); };
    // The table list is filled when the window loads, not when the date changes.
    onLoad = [this] { listTables(); };
}

void FrmBODetails1::listTables() {
    run([&] {
        // Without a restored NIC database only the message is shown, and OK stays disabled from
        // the constructor.
        if (!nicDatabaseRestored(sql_)) {
            dialogs().info(kRestoreNic, app::kExportNicDataTitle);
            return;
        }
        const std::vector<std::string> tables = firstColumn(sql_, nicTables());
        // Both combo and OK are disabled, so nothing can be compared until the window is opened
        // again.
        if (tables.empty()) {
            dialogs().info(kNoNicTables, app::kExportNicDataTitle);
            control(ctl::kCombo).enabled = false;
            control(ctl::kOk).enabled = false;
            return;
        }
        appendItems(tables);
        control(ctl::kCombo).enabled = true;
    });
}

// Only a table the list offers is compared, so that typed text never reaches the statement.
void FrmBODetails1::ok() {
    const std::string typed = comboText();
    const auto& tables = control(ctl::kCombo).items;
    // The first listed table that matches wins, so typing "abc" selects a listed "ABC".
    const auto table = std::find_if(tables.begin(), tables.end(), [&](const std::string& t) { return text::equalsNoCase(t, typed); });
    if (table == tables.end()) {
        dialogs().info(kChooseTable, app::kMessageTitle);
        return;
    }
    bool shown = false;
    // The name is copied from the list entry, so the list's own spelling is sent on.
    const std::string name = *table;
    const bool done = run([&] { shown = show(writeNicReport(sql_, session_.programFolder, date(ctl::kFrom), name)); });
    // If show returns false the window stays open for another table or date.
    if (done && shown) close();
}

}  // namespace tavrine::reports::office
