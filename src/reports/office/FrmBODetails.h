#pragma once
// "BOWise Report": the scheme credits of a day in the savings system's ledger, for one branch
// office's accounts or totalled per branch office.
#include "reports/office/OfficeWindow.h"

namespace tavrine::reports::office {

namespace ctl {
inline constexpr const char* kTabNote = "Label3";
}

class FrmBODetails : public OfficeWindow {
public:
    FrmBODetails(app::Session& session, forms::Dialogs& dialogs);

private:
    void listBranches();
    void ok();
};

}  // namespace tavrine::reports::office
