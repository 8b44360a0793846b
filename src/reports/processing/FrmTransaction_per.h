#pragma once
// "Transactions for Period": the transaction detail of the lines processed from one day to another.
#include "reports/processing/TransactionWindow.h"

namespace tavrine::reports::processing {

class FrmTransaction_per : public TransactionWindow {
public:
    FrmTransaction_per(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::processing
