#pragma once
// "Missing Entries - DorvaniPost": lines processed on a day without their credit in their
// office's ledger, office by office or FTO by FTO.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class FrmJunk : public processing::ProcessingWindow {
public:
    FrmJunk(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::exceptions
