/*
 * Builds the main window from the menu table, gives each leaf entry a click handler, and runs the
 * start-up checks when the window loads. The checks reach the session, the settings window and the
 * provisioning only through the MainWindowServices bundle that services() builds. Menu entries
 * open windows by name through the window catalogue, and Exit runs a last check before the program
 * ends.
 */
#include "app/mainwin/LodgeMain.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/mainwin/ExitCheck.h"
#include "app/mainwin/MainMenu.h"
#include "app/settings/ServerDet.h"
#include "app/shell/Titles.h"

namespace tavrine::app {

namespace {

// Every entry of the bar and its submenus, depth first.
template <class Visit>
void forEachEntry(std::vector<forms::MenuItem>& items, const Visit& visit) {
    for (auto& item : items) {
        visit(item);
        forEachEntry(item.entries, visit);
    }
}

}  // namespace

LodgeMain::LodgeMain(Session& session, forms::Dialogs& dialogs, Shell& shell, ServerProvisioning provisioning,
                     const ShortDateFormatSource& dateFormat, const WindowCatalogue& windows)
    : Form("LodgeMain", kMainWindowCaption, dialogs),
      session_(session),
      shell_(shell),
      provisioning_(std::move(provisioning)),
      dateFormat_(dateFormat),
      windows_(windows) {
    menus = mainMenuBar();
    // Entries that hold entries of their own get no handler.
    forEachEntry(menus, [this](forms::MenuItem& item) {
        if (!item.entries.empty()) return;
        const std::string name = item.name;
        item.onClick = [this, name] { name == menu::kExit ? exitProgram() : open(name); };
    });
    onLoad = [this] { startUp(); };
}

MainWindowServices LodgeMain::services() {
    return MainWindowServices{
        dialogs(),
        dateFormat_,
        session_.currentUser,
        session_.programFolder,
        [this]() -> sql::Connection& {
            // Each request connects again through ConnectMaster before it returns the session's
            // connection.
            ConnectMaster(session_);
            return session_.db();
        },
        [this] { session_.closeConnection(); },
        [this] { return showSettings(); },
        [this](sql::Connection& connection) {
            // The provisioning hooks may be empty; an empty hook is skipped rather than called.
            if (provisioning_.upgradeSchema) provisioning_.upgradeSchema(connection);
        },
        [this] {
            if (provisioning_.provisionLogins) provisioning_.provisionLogins(session_);
        },
        [this](const std::filesystem::path& report) { session_.currentReport = report; },
    };
}

void LodgeMain::startUp() {
    setBusy(true);
    auto checks = services();
    startupOutcome_ = StartupChecks(checks, *this).run();
    setBusy(false);
    // Only EndProgram ends the program here; Failed leaves the window open.
    if (startupOutcome_ == StartupOutcome::EndProgram) shell_.endProgram();
}

bool LodgeMain::showSettings() {
    ServerDet settings(session_, dialogs(), shell_, provisioning_);
    dialogs().showWindow(settings);
    return !shell_.ending();
}

void LodgeMain::open(std::string_view entryName) {
    const std::string_view window = windowOpenedBy(entryName);
    // The settings window is built here with the window's own provisioning instead of coming from
    // the catalogue.
    if (window == "ServerDet") {
        showSettings();
        return;
    }
    const WindowFactory* factory = windows_.find(window);
    // A name the catalogue lacks, including the empty name returned for an unknown entry, shows
    // the not-available notice.
    if (!factory) {
        dialogs().info(kNotAvailableYet, kUtilityTitle);
        return;
    }
    auto opened = (*factory)(WindowContext{session_, dialogs(), shell_, *this});
    dialogs().showWindow(*opened);
}

void LodgeMain::exitProgram() {
    StatementRunner sql;
    // The program ends all the same; a failure only says why the check could not be made.
    const ErrorPath path{.statements = &sql, .exitButton = {}};
    runHandler(*this, path, [this, &sql] {
        ConnectMaster(session_);
        sql.rebind(session_.db());
        warnOfUnprocessedTransactions(sql, dialogs());
    });
    shell_.endProgram();
}

}  // namespace tavrine::app
