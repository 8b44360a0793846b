#pragma once
// "NIC data Comparison": the accounts paid per office in the work database against one table of
// the restored NIC database.
#include <string>
#include <vector>

#include "reports/office/OfficeWindow.h"

namespace tavrine::reports::office {

class FrmBODetails1 : public OfficeWindow {
public:
    FrmBODetails1(app::Session& session, forms::Dialogs& dialogs);

private:
    void listTables();
    void ok();
};

}  // namespace tavrine::reports::office
