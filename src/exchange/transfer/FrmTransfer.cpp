/*
 * A window that moves pending FTOs between the master tray (FilesReceived) and the backup tray
 * (FilesReceivedBack), built on CycleWindow. The constructor places the controls and wires buttons
 * and drops to search, displayAll, send, getBack, move and setUp. loadWindow connects to master
 * and stops unless the server is this computer. It then runs the loading repairs in a fixed order
 * and shows the trays only when the backup table exists. Otherwise the server and password
 * controls stay visible for setUp, which provisions logins, creates the backup tables and fills
 * the trays. A dberror_ set during loading closes the window on its next activation.
 */
#include "exchange/transfer/FrmTransfer.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Text.h"
#include "db/ProvisionLogins.h"
#include "exchange/transfer/TransferStatements.h"
#include "exchange/transfer/TransferWork.h"
#include "sql/open/OpenConnection.h"

namespace tavrine::exchange {

using forms::ControlKind;
using forms::makeControl;
using namespace transfer;

namespace {

// The version text and the credit are separated by 34 spaces.
const std::string kCaption = "Zuvo Backup - Restore Tool Version 2.0" + std::string(34, ' ') +
                             "Developed by the head office systems cell";
const std::string kSearchHintText =
    "For selecting particular FTO in Backup Tray,                                   Enter numeric digits exists "
    "inbetween FTO and p2w eg. Enter 89211 for below FTO Sign_MP1722003_060713FTO_89211_p2w.xml";

// Shown together when the trays are shown; showTrays hides them all while the setup controls are
// in use.
const char* const kTrayControls[] = {trays::ctl::kBackupLabel, trays::ctl::kMasterLabel,  trays::ctl::kMasterList,
                                     trays::ctl::kBackupList,  ctl::kSend,                ctl::kGetBack,
                                     trays::ctl::kMasterSelectAll, trays::ctl::kBackupSelectAll, ctl::kNotice};
// These controls are shown and enabled only while the trays are hidden.
const char* const kSetupControls[] = {ctl::kServerLabel, ctl::kPasswordLabel, ctl::kServer, ctl::kPassword, ctl::kOk};

}  // namespace

FrmTransfer::FrmTransfer(app::Session& session, forms::Dialogs& dialogs, std::function<void()> endProgram)
    : CycleWindow("FrmTransfer", kCaption, session, dialogs, cycle::DayAccess::Writes),
      endProgram_(std::move(endProgram)) {
    exitButton_ = ctl::kExit;
    enterMovesFocus = true;
    add(makeControl(ctl::kNotice, ControlKind::Label, "Before using this Tool Logout of Dorvanipost in all systems"));
    // Typed server names and search text are forced to upper case.
    add(makeControl(ctl::kSearchText, ControlKind::TextBox)).upperCase = true;
    add(makeControl(ctl::kSearch, ControlKind::Button, "Search")).onClick = [this] { search(); };
    add(makeControl(ctl::kDisplay, ControlKind::Button, "Display All")).onClick = [this] { displayAll(); };
    add(makeControl(ctl::kSearchHint, ControlKind::Label, kSearchHintText));
    trays_.addLabel(Tray::Master, "List of Pending FTOs in Master  Tray");
    trays_.addList(Tray::Master);
    trays_.addSelectAll(Tray::Master);
    add(makeControl(ctl::kSend, ControlKind::Button, ">>")).onClick = [this] { send(); };
    add(makeControl(ctl::kGetBack, ControlKind::Button, "<<")).onClick = [this] { getBack(); };
    trays_.addLabel(Tray::Backup, "List of Pending FTOs in Backup Tray");
    trays_.addList(Tray::Backup);
    trays_.addSelectAll(Tray::Backup);
    // A row dragged onto the other tray moves exactly as the buttons move it.
    trays_.onDrop(Tray::Master, [this](Tray from, const std::vector<int>& rows) { move(from, rows); });
    trays_.onDrop(Tray::Backup, [this](Tray from, const std::vector<int>& rows) { move(from, rows); });
    add(makeControl(ctl::kServerLabel, ControlKind::Label, "Server Name"));
    // Enter moves on as Tab does: from the server name to the password, from there to Ok.
    add(makeControl(ctl::kServer, ControlKind::TextBox)).upperCase = true;
    add(makeControl(ctl::kPasswordLabel, ControlKind::Label, "SA Password"));
    // The sa password is taken as typed: it may hold lower-case letters.
    add(makeControl(ctl::kPassword, ControlKind::TextBox));
    add(makeControl(ctl::kOk, ControlKind::Button, "Ok")).onClick = [this] { setUp(); };
    add(makeControl(ctl::kExit, ControlKind::Button, "&Exit")).onClick = [this] { close(); };
    onLoad = [this] { loadWindow(); };
    onActivate = [this] {
        // loadWindow only sets the flag, and the window closes on its next activation rather than
        // in the middle of loading.
        if (dberror_) close();
    };
}

// The master list stands for every tray control, since showTrays sets their visibility together.
bool FrmTransfer::traysShown() { return control(trays::ctl::kMasterList).visible; }

void FrmTransfer::showTrays(bool shown) {
    for (const char* name : kTrayControls) control(name).visible = shown;
    // Exit stays visible in both states.
    control(ctl::kExit).visible = true;
    for (const char* name : kSetupControls) {
        control(name).visible = !shown;
        control(name).enabled = !shown;
    }
}

void FrmTransfer::loadWindow() {
    dberror_ = false;
    // Tray controls start hidden and become visible only if fillTrays runs.
    for (const char* name : kTrayControls) control(name).visible = false;
    setBusy(true);
    try {
        // Clears the last statement, so the message in the catch names one run during this load.
        sql_.forgetLast();
        app::ConnectMaster(session_);
        sql_.rebind(session_.db());
        // The embedded server is reached by its own name on this computer.
        const std::string computer = computerName();
        control(ctl::kServer).text = sql::isEmbeddedServerName(session_.serverName) ? session_.serverName : computer;
        dialogs().info(kStopZalFirst, app::kInfoDoneTitle);
        // Loading stops here on any other computer, and the window then closes on activation.
        if (!serverIsThisComputer(session_.serverName, computer)) {
            dialogs().info(kServerOnly, app::kInfoDoneTitle);
            dberror_ = true;
            setBusy(false);
            return;
        }
        // The repairs run in this order: add the OldFTONumber columns, close complete FTOs, flag
        // second serials, return processed FTOs from backup, then remove headers without lines.
        addOldFtoColumns(sql_);
        closeCompleteFtos(sql_, session_.currentUser);
        flagSecondSerials(sql_);
        returnProcessedFromBackup(sql_);
        // SupportNeeded stops loading and closes the window. Deleted only informs the user and
        // loading continues.
        switch (removeHeadersWithoutLines(sql_)) {
            case HeaderCleanup::SupportNeeded:
                dialogs().info(kContactSupport, app::kInfoDoneTitle);
                dberror_ = true;
                setBusy(false);
                return;
            case HeaderCleanup::Deleted: dialogs().info(kRunUpdateCheck, app::kInfoDoneTitle); break;
            case HeaderCleanup::Nothing: break;
        }
        // Without the backup table the trays stay hidden, leaving the setup controls for first
        // use.
        if (backupTrayExists(sql_)) fillTrays();
    } catch (const std::exception&) {
        // The window stays open with the server name and password for first-use setup.
        dialogs().info(sql_.last() + app::kKolvaLoginMissing, app::kInfoDoneTitle);
        // Exit is enabled so the user can leave; setBusy(false) follows the catch on this path
        // too.
        control(ctl::kExit).enabled = true;
    }
    setBusy(false);
}

void FrmTransfer::fillTrays() {
    showTrays(true);
    // Backup copies of FTOs still in the master tray are dropped before both lists are refilled
    // from the database.
    dropBackupCopiesOfMaster(sql_);
    trays_.clear(Tray::Master);
    trays_.clear(Tray::Backup);
    trays_.fill(Tray::Master, *sql_.query(masterTray()));
    trays_.fill(Tray::Backup, *sql_.query(backupTray()));
    trays_.markFirstColumns();
    showCounts();
}

void FrmTransfer::showCounts() {
    trays_.showCount(Tray::Master, kMasterCount);
    trays_.showCount(Tray::Backup, kBackupCount);
}

void FrmTransfer::search() {
    const std::string text = trimmed(control(ctl::kSearchText).text);
    // Counts characters, not bytes. Fewer than three are refused, and focus returns to the search
    // box.
    if (characterCount(text) < 3) {
        dialogs().info(app::kSearchTooShort, app::kUtilityTitle);
        setFocus(ctl::kSearchText);
        return;
    }
    run([&] {
        trays_.clear(Tray::Backup);
        trays_.fill(Tray::Backup, *sql_.query(backupTraySearch(text)), true);
        if (trays_.count(Tray::Backup) == 0) {
            dialogs().info(app::kNoFtoMatches + text, app::kMessageTitle);
            trays_.setSelectCaption(Tray::Backup, false);
        } else {
            // When something matches, the backup select-all button's caption changes to the
            // kMasterDeselect text.
            control(trays::ctl::kBackupSelectAll).caption = kMasterDeselect;
        }
        trays_.showCount(Tray::Backup, kBackupCount);
    });
}

void FrmTransfer::displayAll() {
    control(ctl::kSearchText).text.clear();
    // The refill runs with writes allowed, because fillTrays deletes backup copies before reading.
    run([this] { fillTrays(); }, {.writes = true});
    trays_.setSelectCaption(Tray::Backup, false);
}

void FrmTransfer::send() {
    // Only ticked rows move. With none ticked, the user is told and focus goes to that tray's
    // list.
    const auto rows = trays_.tickedRows(Tray::Master);
    if (rows.empty()) {
        dialogs().info(app::kSelectOneRecord, "Master To Back");
        setFocus(trays::ctl::kMasterList);
        return;
    }
    move(Tray::Master, rows);
}

void FrmTransfer::getBack() {
    const auto rows = trays_.tickedRows(Tray::Backup);
    if (rows.empty()) {
        dialogs().info(app::kSelectOneRecord, "Backup To Master");
        setFocus(trays::ctl::kBackupList);
        return;
    }
    move(Tray::Backup, rows);
}

void FrmTransfer::move(Tray from, const std::vector<int>& rows) {
    run([&] {
        // Ticked rows are matched against serials read fresh from the database for the source
        // tray. The lists change only after moveFtos has returned, so a failed move leaves them as
        // they were.
        const MovePlan plan = planMove(trays_, from, rows, traySerials(sql_, from));
        moveFtos(sql_, from, plan.serials);
        trays_.moveRows(from, plan.rows);
        trays_.resetSelectCaptions();
        showCounts();
    }, {.writes = true});
}

void FrmTransfer::setUp() {
    setBusy(true);
    control(ctl::kExit).enabled = false;
    // Server and password are read untrimmed for the empty check. A value of only spaces therefore
    // passes here and is trimmed into the session below.
    const std::string server = control(ctl::kServer).text;
    const std::string password = control(ctl::kPassword).text;
    if (server.empty() || password.empty()) {
        dialogs().info(server.empty() ? kEnterServer : kEnterPassword, app::kUtilityTitle);
        setFocus(server.empty() ? ctl::kServer : ctl::kPassword);
        control(ctl::kExit).enabled = true;
        setBusy(false);
        return;
    }
    // A separate Session carries the typed server and password, so the window's own session and
    // connection are left unchanged.
    app::Session typed;
    typed.programFolder = session_.programFolder;
    typed.serverName = trimmed(server);
    typed.adminPassword = trimmed(password);
    // endProgram_ is installed only while setup runs, so an administrative connection failure
    // there ends the program. It is cleared afterwards so later errors do not.
    errorPath.endProgram = endProgram_;
    const bool done = run([&] {
        // provisionLogins receives a callback that opens an administrative connection for each
        // database it asks for.
        db::provisionLogins([&typed](std::string_view database) { return app::openAdminConnection(typed, database); });
        auto master = app::openAdminConnection(typed, "master");
        app::StatementRunner setup(*master);
        createBackupTables(setup);
        master->close();
    });
    errorPath.endProgram = nullptr;
    if (!done) return;
    dialogs().info(kSetUp, app::kUtilityTitle);
    control(ctl::kExit).enabled = true;
    // Ok is disabled after success so setup cannot run a second time.
    control(ctl::kOk).enabled = false;
    run([this] { fillTrays(); }, {.writes = true});
}

}  // namespace tavrine::exchange
