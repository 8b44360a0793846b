#pragma once
// "Account Number Deletion Tavrine / Dorvanipost": removes a wrong mapping from the bank's
// account map after the operator has seen its counterpart and branch and confirmed twice.
#include <cstdint>
#include <string>

#include "app/shell/Session.h"
#include "cycle/accountdeletion/AccountDeletionWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace accountdeletion::ctl {
inline constexpr const char* kFrame = "Frame1";
inline constexpr const char* kByTavrine = "Option1";
inline constexpr const char* kByDorvani = "Option2";
inline constexpr const char* kNumberLabel = "Label2";
inline constexpr const char* kNumber = "Txt_ac_be";
inline constexpr const char* kCounterpartLabel = "Label1";
inline constexpr const char* kCounterpart = "Text1";
inline constexpr const char* kSolIdLabel = "Label3";
inline constexpr const char* kSolId = "Text2";
inline constexpr const char* kFetch = "CmdOk";
inline constexpr const char* kDelete = "Command1";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace accountdeletion::ctl

inline const std::string kAccountDeletionCaption = "Account Number Deletion Tavrine / Dorvanipost";

class FrmLedger1 : public CycleWindow {
public:
    FrmLedger1(app::Session& session, forms::Dialogs& dialogs);

    // Mappings removed by the last Delete.
    std::int64_t deleted() const { return deleted_; }

private:
    void fetch();
    void remove();
    void backToIdle();
    accountdeletion::By by() const;
    void nameNumbers(accountdeletion::By by);

    std::int64_t deleted_ = 0;
};

// What a person does: chooses the number kind, types the number, Fetch, Delete, answering the
// two questions with the dialogs. False when the lookup found nothing or nothing was deleted.
bool deleteAsOperator(FrmLedger1& window, accountdeletion::By by, const std::string& number);

}  // namespace tavrine::cycle
