#pragma once
// "Update Processed Data in Kolva": closes a day of the payment cycle once its upload files have
// been taken by the bank.
#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "cycle/update/UpdateWork.h"
#include "forms/Form.h"

namespace tavrine::cycle {

namespace update::ctl {
inline constexpr const char* kDateLabel = "Label4";
inline constexpr const char* kDate = "cc3";
inline constexpr const char* kUpdate = "CmdView";
inline constexpr const char* kExit = "CmdExit";
}  // namespace update::ctl

inline const std::string kUpdateCaption = "Update Processed Data in Kolva";

class FrmUpdate : public forms::Form {
public:
    FrmUpdate(app::Session& session, forms::Dialogs& dialogs);

    // How the last Update ended (Refused before any, and after an error).
    update::UpdateOutcome outcome() const { return outcome_; }

private:
    void loadDates();
    void dateEntered();
    void update();

    app::Session& session_;
    app::StatementRunner sql_;
    update::UpdateOutcome outcome_ = update::UpdateOutcome::Refused;
};

// What a person does to update a day: picks the date (the first offered when none is given),
// presses Enter in the date box and clicks Update. Refused also when the date is not offered.
update::UpdateOutcome updateAsOperator(FrmUpdate& window, const std::string& dayFirstDate = {});

}  // namespace tavrine::cycle
