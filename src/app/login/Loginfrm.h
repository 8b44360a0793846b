#pragma once
// The login window: connects with the stored settings, lists the sibling system's counter and
// report users, and checks the typed password against the one the sibling system keeps.
#include <string>
#include <vector>

#include "app/settings/ServerProvisioning.h"
#include "app/shell/HandlerErrors.h"
#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "app/shell/WindowCatalogue.h"
#include "forms/Form.h"

namespace tavrine::app {

// Control names of the window.
namespace login::ctl {
inline constexpr const char* kHeading = "Label3";
inline constexpr const char* kUserLabel = "Label1";
inline constexpr const char* kUser = "uc1";
inline constexpr const char* kPasswordLabel = "Label2";
inline constexpr const char* kPassword = "uc2";
inline constexpr const char* kOk = "Command1";
inline constexpr const char* kClose = "Command2";
inline constexpr const char* kPicture = "Image1";
}  // namespace login::ctl

class Loginfrm : public forms::Form {
public:
    Loginfrm(Session& session, forms::Dialogs& dialogs, Shell& shell,
             ServerProvisioning provisioning = databaseProvisioning(),
             const WindowCatalogue& windows = WindowCatalogue::none());

private:
    void loadWindow();
    bool fillUserList();
    void showSettings();
    ErrorPath endingErrorPath();
    void nameChanged();
    void passwordChanged();
    void nameEntered();
    void passwordEntered();
    void logIn();

    Session& session_;
    Shell& shell_;
    ServerProvisioning provisioning_;
    const WindowCatalogue& windows_;
    std::vector<std::string> permitted_;
};

}  // namespace tavrine::app
