#pragma once
// "Transactions for Day": the transaction detail of one day, of every upload file or of one.
#include <vector>

#include "reports/processing/TransactionWindow.h"

namespace tavrine::reports::processing {

namespace ctl {
inline constexpr const char* kFileNumber = "cc4";
inline constexpr const char* kFileLabel = "F";
}  // namespace ctl

inline constexpr const char* kAllFiles = "All";
inline constexpr const char* kNoFileMessage = "Choose a file number from the list, or All.";

class FrmTransaction_day : public TransactionWindow {
public:
    FrmTransaction_day(app::Session& session, forms::Dialogs& dialogs);

private:
    void listFiles();
    void fileEntered();
    void ok();
};

}  // namespace tavrine::reports::processing
