#pragma once
// "ReGenerated FTO Details": unprocessed FTOs whose lines replace older FTO numbers.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class Frm_Rep_Re_gen : public processing::ProcessingWindow {
public:
    Frm_Rep_Re_gen(app::Session& session, forms::Dialogs& dialogs);
};

}  // namespace tavrine::reports::exceptions
