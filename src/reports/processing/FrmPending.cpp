/*
 * Window that writes the pending FTOs report as on a date, in received-date or FTO-number order.
 */
#include "reports/processing/FrmPending.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmPending::FrmPending(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmPending", "FTO's Pending for Processing", session, dialogs) {
    addDate(ctl::kFromLabel, "As On", ctl::kFrom, false);
    addChoices("Order By", {{ctl::kOption1, "Recd Datewise"}, {ctl::kOption2, "FTOwise"}}, ctl::kOption2);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmPending::ok() {
    // Option1 orders by tdate; any other choice, including the default Option2, orders by
    // ftonumber.
    const Ordering order = chosen() == ctl::kOption1 ? Ordering{"tdate", "Received Datewise"}
                                                     : Ordering{"ftonumber", "FTO Numberwise"};
    runReport([&] { return writePendingFtosReport(connected(), session_.programFolder, date(ctl::kFrom), order); });
}

}  // namespace tavrine::reports::processing
