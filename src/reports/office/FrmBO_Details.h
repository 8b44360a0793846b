#pragma once
// " BO Wise Report": the processed lines of a day for one branch office, or the day's total per
// branch office, from the work database.
#include "reports/office/OfficeWindow.h"

namespace tavrine::reports::office {

class FrmBO_Details : public OfficeWindow {
public:
    FrmBO_Details(app::Session& session, forms::Dialogs& dialogs);

private:
    void listBranches(bool detail);
    void ok();
};

}  // namespace tavrine::reports::office
