/*
 * Runs the login window. On load it asks startLogin whether the stored settings can be used, sends
 * the person to the settings window when they cannot, and fills the user list from
 * permittedPersons. The OK button follows the two fields as they change. A click connects to the
 * master database and checks the name and password against the list kept in permitted_. Success
 * records the user on the shared session and passes the same session, shell and provisioning to
 * the main window. Every database step runs under runHandler with a path that ends the program on
 * failure.
 */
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

// All controls are added first; the handlers below then reach them through control() by the names
// in login::ctl.
Loginfrm::Loginfrm(Session& session, forms::Dialogs& dialogs, Shell& shell, ServerProvisioning provisioning,
                   const WindowCatalogue& windows)
    : Form("Loginfrm", "Kolva Data for DAZAV        Version 1.0", dialogs),
      session_(session),
      shell_(shell),
      provisioning_(std::move(provisioning)),
      windows_(windows) {
    add(forms::makeControl(login::ctl::kHeading, ControlKind::Label, "Tool for Creation of DAZAV data for KOLVA payment"));
    add(forms::makeControl(login::ctl::kUserLabel, ControlKind::Label, "DV User Name"));
    add(forms::makeControl(login::ctl::kUser, ControlKind::ComboBox));
    add(forms::makeControl(login::ctl::kPasswordLabel, ControlKind::Label, "Password"));
    add(forms::makeControl(login::ctl::kPassword, ControlKind::TextBox)).passwordChar = '*';
    add(forms::makeControl(login::ctl::kOk, ControlKind::Button, "&OK"));
    add(forms::makeControl(login::ctl::kClose, ControlKind::Button, "&CLOSE"));
    add(forms::makeControl(login::ctl::kPicture, ControlKind::Picture));

    onLoad = [this] { loadWindow(); };
    control(login::ctl::kUser).onChange = [this] { nameChanged(); };
    control(login::ctl::kPassword).onChange = [this] { passwordChanged(); };
    control(login::ctl::kUser).onEnter = [this] { nameEntered(); };
    control(login::ctl::kPassword).onEnter = [this] { passwordEntered(); };
    control(login::ctl::kOk).onClick = [this] { logIn(); };
    control(login::ctl::kClose).onClick = [this] { close(); };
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
    // runHandler returns false after a failure, by which time the ending path has already ended
    // the program, so nothing more runs.
    if (!runHandler(*this, endingErrorPath(), [this, &start] { start = startLogin(session_); })) return;
    switch (start) {
        // Only this case goes on loading after the settings window, and only while the shell is
        // not ending; the other two cases end the program once the settings window closes.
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
    // OK starts disabled; the change handlers enable it once both fields hold text.
    if (!fillUserList()) return;
    control(login::ctl::kOk).enabled = false;
}

bool Loginfrm::fillUserList() {
    // permitted_ is kept so that logIn checks the name against the same list the combo shows.
    if (!runHandler(*this, endingErrorPath(), [this] { permitted_ = permittedPersons(session_.db()); })) return false;
    control(login::ctl::kUser).items = permitted_;
    return true;
}

void Loginfrm::nameChanged() {
    control(login::ctl::kOk).enabled = !trimmed(control(login::ctl::kUser).text).empty() && !trimmed(control(login::ctl::kPassword).text).empty();
}

void Loginfrm::passwordChanged() {
    forms::Control& password = control(login::ctl::kPassword);
    if (trimmed(control(login::ctl::kUser).text).empty() || trimmed(password.text).empty()) {
        control(login::ctl::kOk).enabled = false;
        return;
    }
    // A trimmed password under eight characters keeps the focus and leaves OK as it was.
    if (characterCount(trimmed(password.text)) < 8) {
        setFocus(login::ctl::kPassword);
        return;
    }
    // A longer password is cut to eight characters: "abcdefghij" becomes "abcdefgh".
    password.text = firstCharacters(password.text, 8);
    control(login::ctl::kOk).enabled = true;
}

void Loginfrm::nameEntered() {
    if (trimmed(control(login::ctl::kUser).text).empty()) {
        dialogs().info("User Name should not be blank....", kApplicationTitle);
        setFocus(login::ctl::kUser);
        return;
    }
    // A nonblank name locks the combo, so the name cannot change while the password is typed.
    control(login::ctl::kUser).enabled = false;
    setFocus(login::ctl::kPassword);
}

void Loginfrm::passwordEntered() { setFocus(control(login::ctl::kOk).enabled ? login::ctl::kOk : login::ctl::kClose); }

void Loginfrm::logIn() {
    // Both buttons stay disabled while the check runs; a mismatch re-enables both, and a success
    // re-enables Close after the main window is shown.
    control(login::ctl::kOk).enabled = false;
    control(login::ctl::kClose).enabled = false;
    forms::Control& password = control(login::ctl::kPassword);
    password.text = checkedPassword(password.text);
    bool matches = false;
    const bool checked = runHandler(*this, endingErrorPath(), [this, &matches, &password] {
        ConnectMaster(session_);
        matches = passwordMatches(session_.db(), permitted_, control(login::ctl::kUser).text, password.text);
    });
    // A failure here has already ended the program through the ending path.
    if (!checked) return;
    if (!matches) {
        dialogs().message("Invalid/Wrong Password Please Try Again...", "Pass Error", forms::Icon::Question);
        password.text.clear();
        setFocus(login::ctl::kPassword);
        control(login::ctl::kOk).enabled = true;
        control(login::ctl::kClose).enabled = true;
        return;
    }
    // The session keeps the trimmed name as the current user, not the combo text as typed.
    session_.currentUser = trimmed(control(login::ctl::kUser).text);
    close();
    shell_.showMain(std::make_unique<LodgeMain>(session_, dialogs(), shell_, provisioning_, systemShortDateFormat(), windows_));
    control(login::ctl::kClose).enabled = true;
}

}  // namespace tavrine::app
