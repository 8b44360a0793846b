#pragma once
// "FTO With Junk A/c Numbers": open lines whose account number is junk; after the report those
// numbers become "123456789" and the lines are restamped.
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

class FrmDiff : public processing::ProcessingWindow {
public:
    FrmDiff(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::exceptions
