#pragma once
// "Pending Status Report": staged lines not yet processed, prepared up to a date.
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

class FrmUnProcessed : public ProcessingWindow {
public:
    FrmUnProcessed(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::processing
