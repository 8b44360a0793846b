/*
 * Window for the transaction report over a period: a kind and the from and to dates become a
 * StampRange and the report titles.
 */
#include "reports/processing/FrmTransaction_per.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmTransaction_per::FrmTransaction_per(app::Session& session, forms::Dialogs& dialogs)
    : TransactionWindow("FrmTransaction_per", "Transaction wise report fo a Period", session, dialogs) {
    addDate(ctl::kFromLabel, "From Date", ctl::kFrom);
    addDate(ctl::kToLabel, "To Date", ctl::kTo);
    addKinds();
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmTransaction_per::ok() {
    const auto chosenKind = requireKind();
    if (!chosenKind) return;
    const Day from = date(ctl::kFrom);
    const Day to = date(ctl::kTo);
    runReport([&] {
        // periodRange includes every stamp of the To date, up to 00:00 of the next day.
        return writeTransactionReport(connected(), session_.programFolder, *chosenKind, periodRange(from, to),
                                      periodTitles(*chosenKind, from, to));
    });
}

}  // namespace tavrine::reports::processing
