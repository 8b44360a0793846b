#pragma once
// "Update Processed Data in Kolva": closes a day of the payment cycle once its upload files have
// been taken by the bank.
#include "cycle/update/UpdateWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace update::ctl {
inline constexpr const char* kDateLabel = window::ctl::kDateLabel;
inline constexpr const char* kDate = window::ctl::kDate;
inline constexpr const char* kUpdate = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace update::ctl

inline const std::string kUpdateCaption = "Update Processed Data in Kolva";

class FrmUpdate : public CycleWindow {
public:
    FrmUpdate(app::Session& session, forms::Dialogs& dialogs);

    // How the last Update ended (Refused before any, and after an error).
    update::UpdateOutcome outcome() const { return outcome_; }

private:
    void loaded() override;
    void update();

    update::UpdateOutcome outcome_ = update::UpdateOutcome::Refused;
};

// What a person does to update a day: picks the date (the first offered when none is given),
// presses Enter in the date box and clicks Update. Refused also when the date is not offered.
update::UpdateOutcome updateAsOperator(FrmUpdate& window, const std::string& dayFirstDate = {});

}  // namespace tavrine::cycle
