/*
 * Window that writes the processed report of a date in one of three orders, with the Officewise
 * choice also passed on as byOffice.
 */
#include "reports/processing/FrmProcessed.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmProcessed::FrmProcessed(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmProcessed", "FTO's Processed  using Kolva Tavrine Bridge Tool", session, dialogs) {
    addDate(ctl::kFromLabel, "As On", ctl::kFrom);
    addChoices("Order By",
               {{ctl::kOption1, "Tavrine A/c"}, {ctl::kOption2, "DorvaniPost A/c"}, {ctl::kOption3, "Officewise"}},
               ctl::kOption2);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmProcessed::ok() {
    const std::string option = chosen();
    const bool byOffice = option == ctl::kOption3;
    // Option1, captioned Tavrine A/c, orders by dorvanino, and Option2, the default, by
    // tavrinenumber; Officewise sorts by Sol_id and then by tavrinenumber.
    const Ordering order = option == ctl::kOption1 ? Ordering{"dorvanino", "Dorvanipost Account Numberwise"}
                           : byOffice              ? Ordering{"Sol_id,tavrinenumber", "Solidwise"}
                                                   : Ordering{"tavrinenumber", "Tavrine Account Numberwise"};
    // byOffice is true only for Option3.
    runReport([&] { return writeProcessedReport(connected(), session_.programFolder, date(ctl::kFrom), order, byOffice); },
              "No data found for this date");
}

}  // namespace tavrine::reports::processing
