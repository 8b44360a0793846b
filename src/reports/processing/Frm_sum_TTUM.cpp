/*
 * Window that writes the TTUM summary report of one generated date; OK runs no other check.
 */
#include "reports/processing/Frm_sum_TTUM.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

Frm_sum_TTUM::Frm_sum_TTUM(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("Frm_sum_TTUM", "Summary Report according to TTUM File", session, dialogs) {
    addDate(ctl::kFromLabel, "TTUM Generated Date", ctl::kFrom);
    addButtons();
    control(ctl::kOk).onClick = [this] {
        // The date is read when OK is clicked, not when the window is built.
        runReport([this] { return writeTtumSummaryReport(connected(), session_.programFolder, date(ctl::kFrom)); });
    };
}

}  // namespace tavrine::reports::processing
