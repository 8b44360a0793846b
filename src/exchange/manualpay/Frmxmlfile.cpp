#include "exchange/manualpay/Frmxmlfile.h"

#include "app/shell/Connect.h"
#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "exchange/manualpay/ManualPayStatements.h"
#include "exchange/manualpay/ManualPayWork.h"

namespace tavrine::exchange {

using forms::ControlKind;
using forms::makeControl;
using namespace manualpay;

namespace {

const char* const kHeldWhileBusy[] = {ctl::kSearchText, ctl::kFrom, ctl::kTo, ctl::kSearch, ctl::kGetBack,
                                      trays::ctl::kBackupSelectAll, trays::ctl::kMasterSelectAll, ctl::kGenerate,
                                      ctl::kExit, ctl::kDisplay, trays::ctl::kMasterList, trays::ctl::kBackupList,
                                      ctl::kSend, ctl::kFetch};

}  // namespace

Frmxmlfile::Frmxmlfile(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("Frmxmlfile", "XML File Creation", session, dialogs, cycle::DayAccess::Writes) {
    exitButton_ = ctl::kExit;
    upperCaseTyping = true;
    enterMovesFocus = true;
    add(makeControl(ctl::kFromLabel, ControlKind::Label, "From Date"));
    add(makeControl(ctl::kFrom, ControlKind::DatePicker));
    add(makeControl(ctl::kToLabel, ControlKind::Label, "To Date"));
    add(makeControl(ctl::kTo, ControlKind::DatePicker));
    add(makeControl(ctl::kFetch, ControlKind::Button, "Fetch")).onClick = [this] { fetch(); };
    add(makeControl(ctl::kSearchLabel, ControlKind::Label, "FTO Number"));
    add(makeControl(ctl::kSearchText, ControlKind::TextBox));
    add(makeControl(ctl::kSearch, ControlKind::Button, "Search")).onClick = [this] { search(); };
    add(makeControl(ctl::kDisplay, ControlKind::Button, "Display All")).onClick = [this] { displayAll(); };
    add(makeControl(ctl::kSearchHint, ControlKind::Label,
                    "For selecting particular FTO in Processed Tray,\nEnter numeric digits exists inbetween FTO and p2w "
                    "eg. Enter 89211 for below FTO Sign_MP1722003_060713FTO_89211_p2w.xml"));
    trays_.addLabel(Tray::Master, "List of  FTOs for XML File creation");
    trays_.addList(Tray::Master);
    trays_.addSelectAll(Tray::Master);
    add(makeControl(ctl::kGetBack, ControlKind::Button, "<<")).onClick = [this] { getBack(); };
    add(makeControl(ctl::kSend, ControlKind::Button, ">>")).onClick = [this] { send(); };
    trays_.addLabel(Tray::Backup, "List of processed FTO details");
    trays_.addList(Tray::Backup);
    trays_.addSelectAll(Tray::Backup);
    add(makeControl(ctl::kAdvice, ControlKind::Label,
                    "Before clicking 'Generate XML' first move all the FTOs to left Side (ie. XML File creation) for "
                    "which xml file to be generated "));
    add(makeControl(ctl::kXmlDateLabel, ControlKind::Label, "XML File Generation Date"));
    add(makeControl(ctl::kXmlDate, ControlKind::DatePicker));
    add(makeControl(ctl::kGenerate, ControlKind::Button, "Generate XML")).onClick = [this] { generate(); };
    add(makeControl(ctl::kExit, ControlKind::Button, "&Exit")).onClick = [this] { close(); };
    add(makeControl(ctl::kWait, ControlKind::Label));
    onLoad = [this] { open(); };
}

void Frmxmlfile::open() {
    const auto today = localDate(dialogs().now());
    for (const char* picker : {ctl::kFrom, ctl::kTo, ctl::kXmlDate}) control(picker).date = today;
    dialogs().info(kUseOnlyWhenNeeded, app::kInfoDoneTitle);
    try {
        sql_.forgetLast();
        app::ConnectMaster(session_);
        sql_.rebind(session_.db());
        prepareTables(sql_);
        trays_.fill(Tray::Master, *sql_.query(xmlTray()));
        sql_.execute(reportedFtosLeaveXmlTray());
    } catch (const std::exception&) {
        dialogs().info(sql_.last() + app::kKolvaLoginMissing, app::kInfoDoneTitle);
        control(ctl::kExit).enabled = true;
        setBusy(false);
    }
}

void Frmxmlfile::busy(bool on) {
    for (const char* name : kHeldWhileBusy) control(name).enabled = !on;
    auto& wait = control(ctl::kWait);
    wait.caption = on ? kWaitText : std::string();
    if (on) refresh();
}

void Frmxmlfile::fill() {
    trays_.clear(Tray::Master);
    trays_.clear(Tray::Backup);
    trays_.fill(Tray::Backup, *sql_.query(processedTray(*control(ctl::kFrom).date, *control(ctl::kTo).date)));
    trays_.fill(Tray::Master, *sql_.query(xmlTray()));
    trays_.markFirstColumns();
    trays_.showCount(Tray::Master, kXmlTrayCount);
    trays_.showCount(Tray::Backup, kProcessedCount);
}

void Frmxmlfile::fetch() {
    busy(true);
    run([this] { fill(); });
    busy(false);
}

void Frmxmlfile::displayAll() {
    control(ctl::kSearchText).text.clear();
    fetch();
    trays_.setSelectCaption(Tray::Backup, false);
}

void Frmxmlfile::search() {
    busy(true);
    const std::string text = trimmed(control(ctl::kSearchText).text);
    if (characterCount(text) < 3) {
        dialogs().info(app::kSearchTooShort, app::kUtilityTitle);
        busy(false);
        setFocus(ctl::kSearchText);
        return;
    }
    run([&] {
        trays_.clear(Tray::Backup);
        trays_.fill(Tray::Backup, *sql_.query(processedTraySearch(text)), true);
        if (trays_.count(Tray::Backup) == 0) {
            dialogs().info(app::kNoFtoMatches + text, app::kMessageTitle);
            trays_.setSelectCaption(Tray::Backup, false);
            return;
        }
        control(trays::ctl::kBackupSelectAll).caption = kMasterDeselect;
        trays_.showCount(Tray::Backup, kProcessedDetails);
    });
    busy(false);
}

void Frmxmlfile::getBack() { move(Tray::Backup, "Processed FTO"); }
void Frmxmlfile::send() { move(Tray::Master, "To Processed List"); }

void Frmxmlfile::move(Tray from, const std::string& emptyTitle) {
    const auto rows = trays_.tickedRows(from);
    if (rows.empty()) {
        dialogs().info(app::kSelectOneRecord, emptyTitle);
        setFocus(TrayLists::listName(from));
        return;
    }
    run([&] {
        const MovePlan plan = planMove(trays_, from, rows, traySerials(sql_, from));
        moveFtos(sql_, from, plan.serials);
        trays_.moveRows(from, plan.rows);
        trays_.resetSelectCaptions();
        trays_.showCount(Tray::Master, kXmlTrayMoved);
        trays_.showCount(Tray::Backup, kProcessedDetails);
    }, {.writes = true});
}

void Frmxmlfile::generate() {
    lastFile_.reset();
    auto& wait = control(ctl::kWait);
    errorPath.afterwards = [this] {
        control(ctl::kGenerate).enabled = false;
        control(ctl::kWait).caption.clear();
    };
    run([&] {
        wait.caption = kWaitText;
        refresh();
        const Generation generation{.day = *control(ctl::kXmlDate).date,
                                    .today = localDate(dialogs().now()),
                                    .operatorName = session_.currentUser,
                                    .folder = session_.programFolder};
        const auto file = generateFile(sql_, generation);
        wait.caption.clear();
        if (!file) {
            dialogs().info(kNoData, app::kExportNicDataTitle);
            return;
        }
        trays_.clear(Tray::Master);
        lastFile_ = file;
        dialogs().info("File created in the path  " + file->string() + "...", kCreatedTitle);
        control(ctl::kGenerate).enabled = false;
    }, {.writes = true});
    errorPath.afterwards = nullptr;
}

}  // namespace tavrine::exchange
