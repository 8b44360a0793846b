/*
 * Branch-office ledger window. Leaving the date field queries the branches with scheme credits
 * that day and fills the combo. Picking a branch enables OK. OK writes either the ledger report
 * for the combo's branch or the per-branch totals, and both ask runByHeadOffice on the same
 * runner. OK starts disabled, so a report can only be asked for after a branch has been picked.
 */
#include "reports/office/FrmBODetails.h"

#include "app/shell/Titles.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office {

FrmBODetails::FrmBODetails(app::Session& session, forms::Dialogs& dialogs)
    : OfficeWindow("FrmBODetails", "BOwise Reports", session, dialogs) {
    addDate(ctl::kFromLabel, "Transaction Date", ctl::kFrom);
    // Runs on every focus-out of the date field, so each change of date queries the branches
    // again.
    control(ctl::kFrom).onFocusOut = [this] { listBranches(); };
    add(forms::makeControl(ctl::kTabNote, forms::ControlKind::Label,
                           "After entering the Date use Tab Key to move to next Option"));
    addChoices("Report By", {{ctl::kDetail, "Detailed"}, {ctl::kSummary, "Summary"}}, {});
    addCombo("BO Name", false, kBlankBranch, [this] {
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kDetail);
    });
    addButtons();
    control(ctl::kOk).enabled = false;
    control(ctl::kOk).onClick = [this] { ok(); };
}

// The branch offices whose accounts had scheme credits that day; the list keeps what it held.
void FrmBODetails::listBranches() {
    run([&] {
        const Day day = date(ctl::kFrom);
        const std::vector<std::string> names = firstColumn(sql_, ledgerBranches(day, runByHeadOffice(sql_)));
        // With no branches the combo keeps its state, and focus goes back to the date for another
        // day.
        if (names.empty()) {
            dialogs().info(app::kNoTransactionsForDay, app::kExportNicDataTitle);
            setFocus(ctl::kFrom);
            return;
        }
        appendItems(names);
        control(ctl::kCombo).enabled = true;
        setFocus(ctl::kCombo);
    });
}

// Nothing is shown for a day without credits; the window closes either way.
void FrmBODetails::ok() {
    // The choice and branch are read before run, so the summary still uses the combo's text but
    // ignores it.
    const bool detail = chosen() == ctl::kDetail;
    const std::string branch = control(ctl::kCombo).text;
    const bool done = run([&] {
        const Day day = date(ctl::kFrom);
        // Asked again at OK time rather than reusing the value from listBranches.
        const bool headOffice = runByHeadOffice(sql_);
        show(detail ? writeLedgerBranchReport(sql_, session_.programFolder, day, headOffice, branch)
                    : writeLedgerTotalsReport(sql_, session_.programFolder, day, headOffice));
    });
    // The window closes only when run reports success; the existing comment covers an empty day.
    if (done) close();
}

}  // namespace tavrine::reports::office
