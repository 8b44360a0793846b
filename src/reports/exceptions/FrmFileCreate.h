#pragma once
// "FullyProcessed": the answered FTOs processed in a period, with their per-status counts and sums.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class FrmFileCreate : public PeriodWindow {
public:
    FrmFileCreate(app::Session& session, forms::Dialogs& dialogs);
};

}  // namespace tavrine::reports::exceptions
