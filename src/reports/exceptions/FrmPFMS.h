#pragma once
// "PFMS FTO Details": the payment-system parts of the FTO numbers received in a period.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class FrmPFMS : public PeriodWindow {
public:
    FrmPFMS(app::Session& session, forms::Dialogs& dialogs);
};

}  // namespace tavrine::reports::exceptions
