/*
 * Processed-lines window for the work database. Clicking Detailed or Summary queries the branch
 * offices with processed lines on the entered date. Summary then enables OK directly with the
 * combo disabled. Detailed fills the combo and enables both. OK writes either one branch's
 * processed lines or the day's totals per branch, and the window closes after a successful run.
 */
#include "reports/office/FrmBO_Details.h"

#include "app/shell/Titles.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office {

FrmBO_Details::FrmBO_Details(app::Session& session, forms::Dialogs& dialogs)
    : OfficeWindow("FrmBO_Details", "Form2", session, dialogs) {
    addDate(ctl::kFromLabel, "Transaction Date", ctl::kFrom);
    addChoices("Report By", {{ctl::kDetail, "Detailed"}, {ctl::kSummary, "Summary"}}, {});
    // Each click runs the query again, so switching between the options re-reads the date.
    control(ctl::kDetail).onClick = [this] { listBranches(true); };
    control(ctl::kSummary).onClick = [this] { listBranches(false); };
    addCombo("BO Name", false, kBlankBranch, [this] {
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kDetail);
    });
    addButtons();
    control(ctl::kOk).enabled = false;
    control(ctl::kOk).onClick = [this] { ok(); };
}

// The branch offices with processed lines that day; the list keeps what it held before.
void FrmBO_Details::listBranches(bool detail) {
    run([&] {
        // The check also runs for Summary, so a day without lines stops both choices with the same
        // message.
        const std::vector<std::string> names = firstColumn(sql_, processedBranches(date(ctl::kFrom)));
        if (names.empty()) {
            dialogs().info(app::kNoTransactionsForDay, app::kExportNicDataTitle);
            setFocus(ctl::kFrom);
            return;
        }
        // Summary needs no branch: the combo is disabled and focus goes straight to OK.
        if (!detail) {
            control(ctl::kCombo).enabled = false;
            control(ctl::kOk).enabled = true;
            setFocus(ctl::kOk);
            return;
        }
        appendItems(names);
        control(ctl::kCombo).enabled = true;
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kCombo);
    });
}

// The viewer opens also on an empty report; the window closes afterwards.
void FrmBO_Details::ok() {
    // The choice is read when OK is pressed, so the last option clicked decides the report even if
    // its list step failed.
    const bool detail = chosen() == ctl::kDetail;
    const std::string branch = control(ctl::kCombo).text;
    const bool done = run([&] {
        const Day day = date(ctl::kFrom);
        show(detail ? writeProcessedBranchReport(sql_, session_.programFolder, day, branch)
                    : writeProcessedTotalsReport(sql_, session_.programFolder, day));
    });
    if (done) close();
}

}  // namespace tavrine::reports::office
