#include "reports/exceptions/ExceptionWindows.h"

#include "common/Dates.h"

namespace tavrine::reports::exceptions {

Ordering receivedOrdering(const std::string& option) {
    if (option == ctl::kOption1) return {"tdate", "Received Datewise"};
    if (option == ctl::kOption3) return {"dateupd", "FTO Processed Datewise"};
    return {"ftonumber", "FTO Numberwise"};
}

PeriodWindow::PeriodWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow(std::move(name), std::move(windowCaption), session, dialogs) {
    addDate(ctl::kFromLabel, "From", ctl::kFrom);
    addDate(ctl::kToLabel, "To", ctl::kTo);
    addChoices("Order By",
               {{ctl::kOption1, "Recd Datewise"}, {ctl::kOption2, "FTOwise"}, {ctl::kOption3, "Processed Datewise"}},
               ctl::kOption1);
    addButtons();
    // From starts again at today whenever it takes the focus; Enter in it carries its day into To.
    control(ctl::kFrom).onFocusIn = [this] { control(ctl::kFrom).date = localDate(this->dialogs().now()); };
    control(ctl::kFrom).onEnter = [this] {
        control(ctl::kTo).date = control(ctl::kFrom).date;
        setFocus(ctl::kTo);
    };
    control(ctl::kTo).onEnter = [this] {
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kOk);
    };
}

}  // namespace tavrine::reports::exceptions
