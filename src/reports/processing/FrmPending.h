#pragma once
// "PendingFTOs": FTOs received, in either tray, and not yet processed.
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

class FrmPending : public ProcessingWindow {
public:
    FrmPending(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::processing
