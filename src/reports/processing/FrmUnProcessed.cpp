/*
 * Window that writes the pending status report of lines prepared up to a date, in one of two
 * orders.
 */
#include "reports/processing/FrmUnProcessed.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmUnProcessed::FrmUnProcessed(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmUnProcessed", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool", session, dialogs) {
    addDate(ctl::kFromLabel, "As On", ctl::kFrom);
    addChoices("Order By", {{ctl::kOption1, "Tavrine A/c"}, {ctl::kOption2, "Prepared Date"}}, ctl::kOption2);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmUnProcessed::ok() {
    // The captions and the orderings of the two options are crossed over, as the operators know them.
    const Ordering order = chosen() == ctl::kOption1 ? Ordering{"prepareddate", "Prepared Datewise"}
                                                     : Ordering{"tavrinenumber", "Tavrine Account Numberwise"};
    runReport([&] { return writePendingStatusReport(connected(), session_.programFolder, date(ctl::kFrom), order); },
              "No data found for this date");
}

}  // namespace tavrine::reports::processing
