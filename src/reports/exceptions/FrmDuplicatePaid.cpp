#include "reports/exceptions/FrmDuplicatePaid.h"

#include "common/Dates.h"

namespace tavrine::reports::exceptions {

FrmDuplicatePaid::FrmDuplicatePaid(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmDuplicatePaid", "Double Payment made in FTO", session, dialogs) {
    addChoices("Order By",
               {{ctl::kOption1, "Account No. "}, {ctl::kOption2, "Reference No"}, {ctl::kOption3, "FTO Number"}},
               ctl::kOption1);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmDuplicatePaid::ok() {
    const std::string option = chosen();
    const Ordering order = option == ctl::kOption2   ? Ordering{"referenceno", "Reference Numberwise"}
                           : option == ctl::kOption3 ? Ordering{"ftonumber", "FTONumberwise"}
                                                     : Ordering{"workeraccount", "Account Numberwise"};
    const Day today = localDate(dialogs().now());
    runReport([&] { return writeDuplicatePayments(connected(), session_.programFolder, today, order); });
}

}  // namespace tavrine::reports::exceptions
