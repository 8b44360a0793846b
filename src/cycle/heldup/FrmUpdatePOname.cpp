/*
 * Drives the settlement by hand of a held-up FTO: the combo lists held-up FTOs, and Fetch loads
 * the open lines of the chosen one and remembers its message serial and first transaction day.
 * Checked lines get a rejection reason through Reject. Update validates the processed date, asks
 * for confirmation and settles every listed line in one write run. Enabling and disabling controls
 * keeps that order: Reject works only after a line is checked, and Update and the date only after
 * a fetch or a reject. settleAsOperator replays the same steps through the control API.
 */
#include "cycle/heldup/FrmUpdatePOname.h"

#include <algorithm>

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "text/Trim.h"
#include "reports/engine/SortText.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace heldup;

namespace {

// 1900-01-01 marks an unset date: the picker is reset to it and processedDateIsValid refuses it.
constexpr std::chrono::year_month_day kNoDate{std::chrono::year{1900}, std::chrono::January, std::chrono::day{1}};

}  // namespace

FrmUpdatePOname::FrmUpdatePOname(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmUpdatePOname", kHeldUpCaption, session, dialogs, DayAccess::Writes) {
    upperCaseTyping = true;
    enterMovesFocus = true;
    add(makeControl(ctl::kFtoLabel, ControlKind::Label, "FTO Number"));
    auto& fto = add(makeControl(ctl::kFto, ControlKind::ComboBox));
    fto.onEnter = [this] { ftoEntered(); };
    // Typing into the FTO box disables the reason box.
    fto.onKeyPress = [this](char ch) { ftoKey(ch); };
    add(makeControl(ctl::kFetch, ControlKind::Button, "Fetch")).onClick = [this] { fetch(); };
    add(makeControl(ctl::kHint, ControlKind::Label,
                    "Select Check Box only for Rejected Transactions. Otherwise  click \"UPDATE\"  button without "
                    "selecting any row for updation"));
    auto& lines = add(makeControl(ctl::kLines, ControlKind::ListView));
    lines.checkBoxes = true;
    for (const char* heading :
         {"Account No.", "Amount", "Holder Name", "TransDate", "Ref No.", "HO Code", "SOCode", "Rejection Reason"})
        lines.columns.push_back({heading, 0});
    lines.onItemCheck = [this](int) { lineChecked(); };
    lines.onColumnClick = [this](int column) {
        reports::sortRows(control(ctl::kLines).rows, column + 1, reports::SortOrder::Ascending, reports::SortKind::Text);
    };
    add(makeControl(ctl::kReasonLabel, ControlKind::Label, "Rejection Remarks"));
    auto& reason = add(makeControl(ctl::kReason, ControlKind::ComboBox));
    reason.editable = false;
    reason.items = kReasons;
    reason.selected = 0;
    // The list cannot be typed into and is preset to its first reason, so Reject has a reason even
    // if none is picked.
    reason.text = kReasons.front();
    reason.onEnter = [this] { reasonEntered(); };
    reason.onKeyPress = [this](char) { control(ctl::kReason).enabled = false; };
    add(makeControl(ctl::kReject, ControlKind::Button, "Reject")).onClick = [this] { reject(); };
    add(makeControl(ctl::kDateLabel, ControlKind::Label, "Processed Date"));
    add(makeControl(ctl::kDate, ControlKind::DatePicker));
    addWaitLabel(ctl::kNotice);
    add(makeControl(ctl::kUpdate, ControlKind::Button, "Update")).onClick = [this] { update(); };
    add(makeControl(ctl::kExit, ControlKind::Button, "&Exit")).onClick = [this] { close(); };
    // After a failure a new Fetch shows what is still open, and the window can be left.
    errorPath.afterwards = [this] {
        control(ctl::kFetch).enabled = true;
        control(ctl::kExit).enabled = true;
    };
    // Until a fetch these stay disabled, so nothing can be rejected or updated without lines.
    for (const char* name : {ctl::kReason, ctl::kUpdate, ctl::kReject, ctl::kDate}) control(name).enabled = false;
    control(ctl::kDate).date = kNoDate;
    control(ctl::kHint).visible = false;
}

void FrmUpdatePOname::loaded() { fillFtos(ListMoment::Loading); }

void FrmUpdatePOname::fillFtos(ListMoment moment) {
    auto& fto = control(ctl::kFto);
    fto.items = heldUpFtos(sql_, moment);
    // With no held-up FTOs nothing is selected and the text is empty.
    fto.selected = fto.items.empty() ? -1 : 0;
    fto.text = fto.items.empty() ? std::string() : fto.items.front();
}

void FrmUpdatePOname::ftoKey(char) { control(ctl::kReason).enabled = false; }

void FrmUpdatePOname::ftoEntered() {
    // Blank text shows a message and leaves the box enabled and focused; any other text disables
    // the box.
    if (text::trimmed(control(ctl::kFto).text).empty()) {
        dialogs().info(kNoFtoNumber, app::kMessageTitle);
        control(ctl::kFto).enabled = true;
        setFocus(ctl::kFto);
        return;
    }
    control(ctl::kFto).enabled = false;
}

// A fetch that finds no open line leaves nothing that Update could settle or close.
void FrmUpdatePOname::forgetFetched() {
    control(ctl::kLines).rows.clear();
    control(ctl::kUpdate).enabled = false;
    control(ctl::kDate).enabled = false;
    control(ctl::kDate).date = kNoDate;
    tmsgno_.clear();
    ttrandate_.reset();
}

void FrmUpdatePOname::fetch() {
    // Exit is turned off during the fetch and back on after run returns.
    control(ctl::kExit).enabled = false;
    control(ctl::kHint).visible = true;
    control(ctl::kHint).enabled = true;
    run([this] {
        const auto fto = fetchOpenFto(sql_, control(ctl::kFto).text);
        if (!fto) {
            forgetFetched();
        } else {
            tmsgno_ = fto->msgSerial;
            // Kept as the earliest day the processed date may take.
            ttrandate_ = fto->firstTransDate;
            control(ctl::kDate).date = fto->firstTransDate.value_or(kNoDate);
            auto& rows = control(ctl::kLines).rows;
            rows.clear();
            for (const auto& line : fto->lines)
                rows.push_back({{line.account, line.amount, line.holder, line.transDate, line.reference,
                                 line.headOffice, line.subOffice, ""},
                                false,
                                line.reference});
            control(ctl::kUpdate).enabled = true;
            control(ctl::kDate).enabled = true;
            // Reject waits for a checked line.
            control(ctl::kReject).enabled = false;
        }
    });
    control(ctl::kHint).enabled = false;
    control(ctl::kExit).enabled = true;
}

void FrmUpdatePOname::lineChecked() {
    const auto& rows = control(ctl::kLines).rows;
    // Unchecking leaves the controls as they are; only a check switches to reject mode.
    if (std::none_of(rows.begin(), rows.end(), [](const forms::ListRow& r) { return r.checked; })) return;
    control(ctl::kReason).enabled = true;
    control(ctl::kReject).enabled = true;
    // Update and the date are locked while checked lines await a reason.
    control(ctl::kUpdate).enabled = false;
    control(ctl::kDate).enabled = false;
}

void FrmUpdatePOname::reasonEntered() {
    auto& reason = control(ctl::kReason);
    if (text::trimmed(reason.text).empty()) {
        dialogs().info(kNoReason, app::kMessageTitle);
        reason.enabled = true;
        setFocus(ctl::kReason);
        return;
    }
    reason.enabled = false;
}

void FrmUpdatePOname::reject() {
    const std::string reason = control(ctl::kReason).text;
    for (auto& row : control(ctl::kLines).rows) {
        if (!row.checked) continue;
        // Every checked row takes the chosen reason, overwriting one set earlier, and is unchecked
        // so the next check starts a new group.
        row.cells[column::kReason] = reason;
        row.checked = false;
    }
    control(ctl::kDate).enabled = true;
    control(ctl::kUpdate).enabled = true;
    control(ctl::kReject).enabled = false;
    control(ctl::kReason).enabled = false;
}

bool FrmUpdatePOname::processedDateIsValid(std::chrono::year_month_day day) {
    const char* problem = nullptr;
    // Refusals are checked in order: unset date, a day after today on the local clock, then a day
    // before the FTO's first transaction day. The first that applies is shown and focus returns to
    // the picker; without a first transaction day only the first two apply.
    if (day == kNoDate)
        problem = kNoProcessedDate.c_str();
    else if (std::chrono::sys_days{day} > std::chrono::sys_days{localDate(dialogs().now())})
        problem = kDateAfterToday.c_str();
    else if (ttrandate_ && std::chrono::sys_days{day} < std::chrono::sys_days{*ttrandate_})
        problem = kDateBeforeFto.c_str();
    if (!problem) return true;
    dialogs().info(problem, kManualPaymentTitle);
    setFocus(ctl::kDate);
    return false;
}

void FrmUpdatePOname::update() {
    // Reset first so a refused or unconfirmed update reads as zero settled lines.
    linesSettled_ = 0;
    const auto day = control(ctl::kDate).date.value_or(kNoDate);
    if (!processedDateIsValid(day)) return;
    showWait(app::kProcessingPleaseWait);
    control(ctl::kUpdate).enabled = false;
    const bool confirmed = dialogs().ask(kConfirmUpdate, kConfirmTitle) == forms::Answer::Yes;
    hideWait();
    // On No the date is cleared and locked and Update stays disabled, so a new Fetch is needed
    // before trying again.
    if (!confirmed) {
        dialogs().info(kNothingUpdated, kNothingUpdatedTitle);
        control(ctl::kReject).enabled = false;
        control(ctl::kDate).date = kNoDate;
        control(ctl::kDate).enabled = false;
        return;
    }
    // Lines and header change together or not at all.
    run([this, day] {
        std::vector<Settlement> lines;
        for (const auto& row : control(ctl::kLines).rows)
            lines.push_back({row.cells[column::kReference], row.cells[column::kReason]});
        linesSettled_ = settleFto(sql_, tmsgno_, lines, day, session_.currentUser);
        control(ctl::kLines).rows.clear();
        control(ctl::kReject).enabled = false;
        control(ctl::kFetch).enabled = true;
        control(ctl::kDate).enabled = false;
        dialogs().info(kUpdated, kManualPaymentTitle);
        fillFtos(ListMoment::AfterUpdate);
    }, {.writes = true, .wait = app::kProcessingPleaseWait});
}

bool settleAsOperator(FrmUpdatePOname& window, const std::string& ftoNumber, std::chrono::year_month_day day,
                      const std::vector<std::pair<std::string, std::string>>& rejections) {
    using namespace heldup::ctl;
    // Selecting falls back to typing the number when it is not among the listed FTOs.
    if (!window.select(kFto, ftoNumber) && !window.edit(kFto, ftoNumber)) return false;
    // A fetch that found no open FTO leaves the serial empty and fails the call.
    if (!window.click(kFetch) || window.fetchedSerial().empty()) return false;
    for (const auto& [account, reason] : rejections) {
        const auto& rows = window.control(kLines).rows;
        bool found = false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].cells[0] == account && rows[i].cells[heldup::column::kReason].empty()) {
                window.checkRow(kLines, static_cast<int>(i), true);
                found = true;
            }
        // An account with no such row, or a reason that cannot be selected, fails the call.
        if (!found || !window.select(kReason, reason) || !window.click(kReject)) return false;
    }
    if (!window.setDate(kDate, day) || !window.click(kUpdate)) return false;
    // True only when Update settled at least one line; a declined question leaves zero.
    return window.linesSettled() > 0;
}

}  // namespace tavrine::cycle
