#pragma once
// What the exception report windows share with the processing report windows (date pickers,
// the "Order By" frame, OK and Exit, the run on the error path), and the period windows' dates.
#include <string>

#include "reports/exceptions/ExceptionWork.h"
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::exceptions {

namespace ctl {
using namespace processing::ctl;
inline constexpr const char* kFtoNumber = "cc4";
inline constexpr const char* kFtoLabel = "Label2";
inline constexpr const char* kCurrentDateLabel = "C";
}  // namespace ctl

// The order of the windows whose options read "Recd Datewise", "FTOwise", "Processed Datewise".
Ordering receivedOrdering(const std::string& option);

// A window with From and To (both at today) and the received/FTO/processed ordering, Option1 first.
class PeriodWindow : public processing::ProcessingWindow {
protected:
    PeriodWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs);

    Day from() const { return date(ctl::kFrom); }
    Day to() const { return date(ctl::kTo); }
    Ordering ordering() const { return receivedOrdering(chosen()); }
};

}  // namespace tavrine::reports::exceptions
