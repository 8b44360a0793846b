#include "app/login/Loginfrm.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/settings/LocalStore.h"
#include "app/mainwin/LodgeMain.h"
#include "app/login/LoginRules.h"
#include "app/settings/ServerDet.h"
#include "forms/Control.h"
#include "common/Text.h"
#include "app/shell/Titles.h"

namespace tavrine::app {
namespace {

using forms::ControlKind;

}  // namespace

Loginfrm::Loginfrm(Session& session, forms::Dialogs& dialogs, Shell& shell, ServerProvisioning provisioning,
                   const WindowCatalogue& windows)
    : Form("Loginfrm", "Kolva Data for DAZAV        Version 1.0", dialogs),
      session_(session),
      shell_(shell),
      provisioning_(std::move(provisioning)),
      windows_(windows) {
    add(forms::makeControl("Label3", ControlKind::Label, "Tool for Creation of DAZAV data for KOLVA payment"));
    add(forms::makeControl("Label1", ControlKind::Label, "DV User Name"));
    add(forms::makeControl("uc1", ControlKind::ComboBox));
    add(forms::makeControl("Label2", ControlKind::Label, "Password"));
    add(forms::makeControl("uc2", ControlKind::TextBox)).passwordChar = '*';
    add(forms::makeControl("Command1", ControlKind::Button, "&OK"));
    add(forms::makeControl("Command2", ControlKind::Button, "&CLOSE"));
    add(forms::makeControl("Image1", ControlKind::Picture));

    onLoad = [this] { loadWindow(); };
    control("uc1").onChange = [this] { nameChanged(); };
    control("uc2").onChange = [this] { passwordChanged(); };
    control("uc1").onEnter = [this] { nameEntered(); };
    control("uc2").onEnter = [this] { passwordEntered(); };
    control("Command1").onClick = [this] { logIn(); };
    control("Command2").onClick = [this] { close(); };
}

ErrorPath Loginfrm::endingErrorPath() {
    // Every failure of this window shows the server's description and ends the program.
    return {.exitButton = {}, .afterwards = [this] { shell_.endProgram(); }, .endProgram = [this] { shell_.endProgram(); }};
}

void Loginfrm::showSettings() {
    ServerDet settings(session_, dialogs(), shell_, provisioning_);
    dialogs().showWindow(settings);
}

void Loginfrm::loadWindow() {
    LoginStart start = LoginStart::Ready;
    if (!runHandler(*this, endingErrorPath(), [this, &start] { start = startLogin(session_); })) return;
    switch (start) {
        case LoginStart::NoSettings:
            dialogs().info("SQL Information not found. Press any key to continue...", kInfoDoneTitle);
            showSettings();
            if (shell_.ending()) return;
            break;
        case LoginStart::NotSetUp:
            showSettings();
            shell_.endProgram();
            return;
        case LoginStart::WorkDatabaseMissing:
            close();
            showSettings();
            shell_.endProgram();
            return;
        case LoginStart::Ready:
            break;
    }
    if (!fillUserList()) return;
    control("Command1").enabled = false;
}

bool Loginfrm::fillUserList() {
    if (!runHandler(*this, endingErrorPath(), [this] { permitted_ = permittedPersons(session_.db()); })) return false;
    control("uc1").items = permitted_;
    return true;
}

void Loginfrm::nameChanged() {
    control("Command1").enabled = !trimmed(control("uc1").text).empty() && !trimmed(control("uc2").text).empty();
}

void Loginfrm::passwordChanged() {
    forms::Control& password = control("uc2");
    if (trimmed(control("uc1").text).empty() || trimmed(password.text).empty()) {
        control("Command1").enabled = false;
        return;
    }
    if (characterCount(trimmed(password.text)) < 8) {
        setFocus("uc2");
        return;
    }
    password.text = firstCharacters(password.text, 8);
    control("Command1").enabled = true;
}

void Loginfrm::nameEntered() {
    if (trimmed(control("uc1").text).empty()) {
        dialogs().info("User Name should not be blank....", kApplicationTitle);
        setFocus("uc1");
        return;
    }
    control("uc1").enabled = false;
    setFocus("uc2");
}

void Loginfrm::passwordEntered() { setFocus(control("Command1").enabled ? "Command1" : "Command2"); }

void Loginfrm::logIn() {
    control("Command1").enabled = false;
    control("Command2").enabled = false;
    forms::Control& password = control("uc2");
    password.text = checkedPassword(password.text);
    bool matches = false;
    const bool checked = runHandler(*this, endingErrorPath(), [this, &matches, &password] {
        ConnectMaster(session_);
        matches = passwordMatches(session_.db(), permitted_, control("uc1").text, password.text);
    });
    if (!checked) return;
    if (!matches) {
        dialogs().message("Invalid/Wrong Password Please Try Again...", "Pass Error", forms::Icon::Question);
        password.text.clear();
        setFocus("uc2");
        control("Command1").enabled = true;
        control("Command2").enabled = true;
        return;
    }
    session_.currentUser = trimmed(control("uc1").text);
    close();
    shell_.showMain(std::make_unique<LodgeMain>(session_, dialogs(), shell_, provisioning_, systemShortDateFormat(), windows_));
    control("Command2").enabled = true;
}

}  // namespace tavrine::app
