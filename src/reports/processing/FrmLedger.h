#pragma once
// "Ledger Acct No / Beneficiary ID": every line of one savings account, or of the reference
// numbers that begin with the typed text.
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

namespace ctl {
inline constexpr const char* kAccountOrReference = "Txt_ac_be";
inline constexpr const char* kAccountLabel = "Label2";
}  // namespace ctl

class FrmLedger : public ProcessingWindow {
public:
    FrmLedger(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::processing
