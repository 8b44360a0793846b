#pragma once
// "Account Summary / Detail": the processed amounts of a financial year (1 April to 31 March)
// per office, or per account.
#include <optional>

#include "reports/office/OfficeWindow.h"

namespace tavrine::reports::office {

class Frmacsum : public OfficeWindow {
public:
    Frmacsum(app::Session& session, forms::Dialogs& dialogs);

private:
    // The year typed into the combo; a message and nothing when it is not a year.
    std::optional<int> year();
    void yearEntered();
    void ok();
    void enableInputs(bool enabled);
};

}  // namespace tavrine::reports::office
