#pragma once
// The office mapping window: gives each office loaded from the sibling system the SOL ID of
// its core-banking branch, the head office first.
#include <string>

#include "cycle/officemap/OfficeMapWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace officemap::ctl {
inline constexpr const char* kOffice = "cc3";
inline constexpr const char* kOfficeCode = "Label2";
inline constexpr const char* kDatabase = "Label5";
inline constexpr const char* kSolId = "Txt_Solid";
inline constexpr const char* kUpdate = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace officemap::ctl

class FrmMapped : public CycleWindow {
public:
    FrmMapped(app::Session& session, forms::Dialogs& dialogs, forms::Form& mainWindow);

private:
    void loaded() override;
    void chooseOffice();
    void enterSolId();
    void leaveSolId();
    void update();
    void leaving() override;
    // Shows the SOL ID's problem, if any, and returns the focus to the box; true when it passes.
    bool solIdAccepted(bool tell);
    void fillOffices(bool afterUpdate);
    void showOffice(const officemap::OfficeShown& office);
    void clearShownOffice();
    void refuseOffice(const std::string& message);

    forms::Form& mainWindow_;
    bool closeOnActivate_ = false;
    bool refusedOnLeave_ = false;
};

}  // namespace tavrine::cycle
