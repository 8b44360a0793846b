#pragma once
// "Double Payment in FTO": every line of a reference number paid more than once.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class FrmDuplicatePaid : public processing::ProcessingWindow {
public:
    FrmDuplicatePaid(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::exceptions
