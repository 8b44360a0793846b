#pragma once
// "Summary Report for TTUM Files": processed and rejected counts and sums per upload file of a day.
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

class Frm_sum_TTUM : public ProcessingWindow {
public:
    Frm_sum_TTUM(app::Session& session, forms::Dialogs& dialogs);
};

}  // namespace tavrine::reports::processing
