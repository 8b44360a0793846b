#include "app/settings/ServerDet.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/settings/LocalStore.h"
#include "app/settings/SettingsStore.h"
#include "forms/Control.h"
#include "common/Text.h"
#include "app/settings/TextEncoding.h"
#include "app/shell/Titles.h"

namespace tavrine::app {
namespace {

using forms::ControlKind;

const std::string kBusyStatus = "Processing please wait...";
const std::string kSavingStatus = "Processing Please wait......";
const std::string kRefillTitle = "Delete Tavrine";

}  // namespace

ServerDet::ServerDet(Session& session, forms::Dialogs& dialogs, Shell& shell, ServerProvisioning provisioning)
    : Form("ServerDet", " Dorvani Post Server Info.....", dialogs),
      session_(session),
      shell_(shell),
      provisioning_(std::move(provisioning)) {
    add(forms::makeControl("Label2", ControlKind::Label, "Server Name"));
    add(forms::makeControl("txt1", ControlKind::TextBox));
    add(forms::makeControl("Label4", ControlKind::Label, "SA Password"));
    add(forms::makeControl("t3", ControlKind::TextBox)).passwordChar = '#';
    add(forms::makeControl("Label5", ControlKind::Label));
    add(forms::makeControl("scmd", ControlKind::Button, "&Save"));
    add(forms::makeControl("ccmd", ControlKind::Button, "&Exit"));
    add(forms::makeControl("Image1", ControlKind::Picture));

    onLoad = [this] { loadSettings(); };
    control("txt1").onChange = [this] { session_.serverName = control("txt1").text; };
    control("t3").onChange = [this] { session_.adminPassword = control("t3").text; };
    control("txt1").onEnter = [this] { setFocus("t3"); };
    control("t3").onEnter = [this] { setFocus("scmd"); };
    control("scmd").onClick = [this] { save(); };
    control("ccmd").onClick = [this] {
        shell_.endProgram();
        close();
    };
}

void ServerDet::loadSettings() {
    std::optional<SettingsRow> row;
    const ErrorPath path{.exitButton = {}, .afterwards = [this] { shell_.endProgram(); }};
    if (!runHandler(*this, path, [this, &row] { row = readSettingsRow(session_.programFolder); })) return;
    setBusy(true);
    control("txt1").text.clear();
    control("t3").text.clear();
    if (row) {
        control("txt1").text = upperCased(row->server);
        session_.serverName = control("txt1").text;
        session_.sharedPassword = decodedPassword(*row);
    }
    setBusy(false);
}

void ServerDet::save() {
    forms::Control& status = control("Label5");
    status.enabled = true;
    status.caption = kBusyStatus;
    setBusy(true);
    control("ccmd").enabled = false;
    refresh();
    if (!validate()) {
        setBusy(false);
        return;
    }
    std::string server = trimmed(control("txt1").text);
    std::string password = trimmed(control("t3").text);
    session_.serverName = server;
    session_.adminPassword = password;
    control("ccmd").enabled = true;
    control("scmd").enabled = false;
    status.caption = kSavingStatus;
    refresh();
    const ErrorPath path{
        // The window builds no statement text of its own, so the statement part stays empty.
        .hint = "Enter correct Servername and Password",
        .exitButton = {},
        .afterwards =
            [this, &status] {
                control("scmd").enabled = true;
                setFocus("ccmd");
                dialogs().info("Server Name or Password is incorrect.Press any key to Continue...", kInfoDoneTitle);
                status.caption.clear();
                control("ccmd").enabled = true;
            },
        .endProgram = [this] { shell_.endProgram(); },
    };
    if (!runHandler(*this, path, [this] { saveOnServer(); })) return;
    control("txt1").enabled = false;
    control("t3").enabled = false;
    status.caption.clear();
    control("scmd").enabled = false;
    setFocus("ccmd");
    setBusy(false);
}

bool ServerDet::validate() {
    if (trimmed(control("txt1").text).empty()) {
        dialogs().info("Enter server name", kUtilityTitle);
        setFocus("txt1");
        return false;
    }
    std::string password = trimmed(control("t3").text);
    if (password.empty()) {
        dialogs().info("Enter SA password", kUtilityTitle);
        setFocus("t3");
        return false;
    }
    // A character without a stored form would be cut from the saved password, and the next
    // start could not connect; such a password is refused before anything is saved.
    if (!isEncodable(password)) {
        dialogs().info("The SA password holds a character that cannot be stored. Use letters, digits and the "
                       "usual signs only.",
                       kUtilityTitle);
        setFocus("t3");
        return false;
    }
    return true;
}

void ServerDet::saveOnServer() {
    std::string server = trimmed(control("txt1").text);
    std::string password = trimmed(control("t3").text);
    openShared(session_, sharedConnectionText(password, server));
    session_.sharedPassword = password;
    if (provisioning_.provisionLogins) provisioning_.provisionLogins(session_);
    if (provisioning_.upgradeSchema) provisioning_.upgradeSchema(session_.db());
    writeSettingsRow(session_.programFolder, *encodedSettings(server, password));
    askOfficeRefill();
}

void ServerDet::askOfficeRefill() {
    if (dialogs().ask("Delete already CBS offices Mapped data ?", kRefillTitle) != forms::Answer::Yes) return;
    if (dialogs().ask("Confirm. After clicking Yes all CBS Office Mapped data will get deleted ?", kRefillTitle) !=
        forms::Answer::Yes)
        return;
    if (provisioning_.refillOffices) provisioning_.refillOffices(session_);
    dialogs().info("Information Saved / Modified Sucessfully....", kInfoDoneTitle);
}

}  // namespace tavrine::app
