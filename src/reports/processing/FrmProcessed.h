#pragma once
// "Processed Report": the processed and rejected lines of one processing date, in the order chosen.
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

class FrmProcessed : public ProcessingWindow {
public:
    FrmProcessed(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::processing
