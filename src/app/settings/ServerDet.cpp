/*
 * Runs the settings window. On load it fills the server field from the stored settings row and
 * puts the decoded password into the session. Save checks the fields, connects to the server as
 * sa, provisions it, writes the encoded row and offers the office refill. Field edits are copied
 * straight into the session. runHandler runs each step that can throw, with an ErrorPath that
 * either restores the controls or ends the program after a failure.
 */
#include "app/settings/ServerDet.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/settings/LocalStore.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/Messages.h"
#include "forms/Control.h"
#include "common/Text.h"
#include "app/settings/TextEncoding.h"
#include "app/shell/Titles.h"

namespace tavrine::app {
namespace {

using forms::ControlKind;

const std::string kSavingStatus = "Processing Please wait......";
const std::string kRefillTitle = "Delete Tavrine";

}  // namespace

ServerDet::ServerDet(Session& session, forms::Dialogs& dialogs, Shell& shell, ServerProvisioning provisioning)
    : Form("ServerDet", " Dorvani Post Server Info.....", dialogs),
      session_(session),
      shell_(shell),
      provisioning_(std::move(provisioning)) {
    add(forms::makeControl(settings::ctl::kServerLabel, ControlKind::Label, "Server Name"));
    add(forms::makeControl(settings::ctl::kServer, ControlKind::TextBox));
    add(forms::makeControl(settings::ctl::kPasswordLabel, ControlKind::Label, "SA Password"));
    add(forms::makeControl(settings::ctl::kPassword, ControlKind::TextBox)).passwordChar = '#';
    add(forms::makeControl(settings::ctl::kStatus, ControlKind::Label));
    add(forms::makeControl(settings::ctl::kSave, ControlKind::Button, "&Save"));
    add(forms::makeControl(settings::ctl::kExit, ControlKind::Button, "&Exit"));
    add(forms::makeControl(settings::ctl::kPicture, ControlKind::Picture));

    onLoad = [this] { loadSettings(); };
    // Every edit copies the raw field text into the session, so the session holds untrimmed text
    // until save replaces it with trimmed values.
    control(settings::ctl::kServer).onChange = [this] { session_.serverName = control(settings::ctl::kServer).text; };
    control(settings::ctl::kPassword).onChange = [this] { session_.adminPassword = control(settings::ctl::kPassword).text; };
    control(settings::ctl::kServer).onEnter = [this] { setFocus(settings::ctl::kPassword); };
    control(settings::ctl::kPassword).onEnter = [this] { setFocus(settings::ctl::kSave); };
    control(settings::ctl::kSave).onClick = [this] { save(); };
    control(settings::ctl::kExit).onClick = [this] {
        shell_.endProgram();
        close();
    };
}

void ServerDet::loadSettings() {
    std::optional<SettingsRow> row;
    // When reading the store throws, for instance because the store or its serinfo table is
    // missing, this path ends the program.
    const ErrorPath path{.exitButton = {}, .afterwards = [this] { shell_.endProgram(); }};
    if (!runHandler(*this, path, [this, &row] { row = readSettingsRow(session_.programFolder); })) return;
    setBusy(true);
    control(settings::ctl::kServer).text.clear();
    control(settings::ctl::kPassword).text.clear();
    // With no stored row both fields stay blank, and the session's server name and shared password
    // keep their earlier values.
    if (row) {
        control(settings::ctl::kServer).text = upperAscii(row->server);
        session_.serverName = control(settings::ctl::kServer).text;
        // The password field is never filled; only the session's shared password receives the
        // decoded stored password.
        session_.sharedPassword = decodedPassword(*row);
    }
    setBusy(false);
}

void ServerDet::save() {
    forms::Control& status = control(settings::ctl::kStatus);
    status.enabled = true;
    status.caption = app::kProcessingPleaseWait;
    setBusy(true);
    control(settings::ctl::kExit).enabled = false;
    // Repainting here shows the status text and the disabled Exit before validation and the server
    // work block the window.
    refresh();
    if (!validate()) {
        setBusy(false);
        return;
    }
    // The trimmed values replace what onChange copied, so the connection and the stored row both
    // use text without surrounding blanks.
    std::string server = trimmed(control(settings::ctl::kServer).text);
    std::string password = trimmed(control(settings::ctl::kPassword).text);
    session_.serverName = server;
    session_.adminPassword = password;
    control(settings::ctl::kExit).enabled = true;
    // Save stays disabled during the server work, so a second click cannot start it again; the
    // failure path enables it once more.
    control(settings::ctl::kSave).enabled = false;
    status.caption = kSavingStatus;
    refresh();
    const ErrorPath path{
        // The window builds no statement text of its own, so the statement part stays empty.
        .hint = "Enter correct Servername and Password",
        .exitButton = {},
        .afterwards =
            [this, &status] {
                // On failure Save and Exit are enabled again and focus goes to Exit, leaving the
                // fields editable for another try.
                control(settings::ctl::kSave).enabled = true;
                setFocus(settings::ctl::kExit);
                dialogs().info("Server Name or Password is incorrect.Press any key to Continue...", kInfoDoneTitle);
                status.caption.clear();
                control(settings::ctl::kExit).enabled = true;
            },
        .endProgram = [this] { shell_.endProgram(); },
    };
    if (!runHandler(*this, path, [this] { saveOnServer(); })) return;
    // After success the fields are locked and Save stays off, so the window can only be left
    // through Exit.
    control(settings::ctl::kServer).enabled = false;
    control(settings::ctl::kPassword).enabled = false;
    status.caption.clear();
    control(settings::ctl::kSave).enabled = false;
    setFocus(settings::ctl::kExit);
    setBusy(false);
}

bool ServerDet::validate() {
    if (trimmed(control(settings::ctl::kServer).text).empty()) {
        dialogs().info("Enter server name", kUtilityTitle);
        setFocus(settings::ctl::kServer);
        return false;
    }
    std::string password = trimmed(control(settings::ctl::kPassword).text);
    if (password.empty()) {
        dialogs().info("Enter SA password", kUtilityTitle);
        setFocus(settings::ctl::kPassword);
        return false;
    }
    // A character without a stored form would be cut from the saved password, and the next
    // start could not connect; such a password is refused before anything is saved.
    if (!isEncodable(password)) {
        dialogs().info("The SA password holds a character that cannot be stored. Use letters, digits and the "
                       "usual signs only.",
                       kUtilityTitle);
        setFocus(settings::ctl::kPassword);
        return false;
    }
    return true;
}

// The connection is opened first, so a wrong name or password throws before the shared password,
// the provisioning or the stored row change; the row is written only after provisioning returns.
void ServerDet::saveOnServer() {
    std::string server = trimmed(control(settings::ctl::kServer).text);
    std::string password = trimmed(control(settings::ctl::kPassword).text);
    openShared(session_, sharedConnectionText(password, server));
    session_.sharedPassword = password;
    if (provisioning_.provisionLogins) provisioning_.provisionLogins(session_);
    if (provisioning_.upgradeSchema) provisioning_.upgradeSchema(session_.db());
    // validate() already passed this same trimmed password through isEncodable, so encodedSettings
    // returns a row here.
    writeSettingsRow(session_.programFolder, *encodedSettings(server, password));
    askOfficeRefill();
}

void ServerDet::askOfficeRefill() {
    // refillOffices runs only after two Yes answers; the saved message appears only on that path.
    if (dialogs().ask("Delete already CBS offices Mapped data ?", kRefillTitle) != forms::Answer::Yes) return;
    if (dialogs().ask("Confirm. After clicking Yes all CBS Office Mapped data will get deleted ?", kRefillTitle) !=
        forms::Answer::Yes)
        return;
    if (provisioning_.refillOffices) provisioning_.refillOffices(session_);
    dialogs().info("Information Saved / Modified Sucessfully....", kInfoDoneTitle);
}

}  // namespace tavrine::app
