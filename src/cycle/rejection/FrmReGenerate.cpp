#include "cycle/rejection/FrmReGenerate.h"

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Text.h"
#include "cycle/ttum/GenerateStatements.h"
#include "cycle/rejection/Regeneration.h"
#include "cycle/rejection/RejectionWork.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace rejection;

namespace {
const std::string kNoDates = "No Data exists for this date to Generate TTUM File...";
}  // namespace

FrmReGenerate::FrmReGenerate(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmReGenerate", app::kGenerateTtumCaption, session, dialogs, DayAccess::Writes) {
    addDateCombo([this] { dateEntered(); });
    add(makeControl(ctl::kNumberLabel, ControlKind::Label, "Rejected Tavrine Number"));
    auto& number = add(makeControl(ctl::kNumber, ControlKind::TextBox));
    number.onEnter = [this] { checkNumber(); };
    number.onFocusOut = [this] { checkNumber(); };
    add(makeControl(ctl::kOldAccountLabel, ControlKind::Label, "Dorvanipost Number"));
    add(makeControl(ctl::kOldAccount, ControlKind::Label));
    add(makeControl(ctl::kAmountLabel, ControlKind::Label, "Amount"));
    add(makeControl(ctl::kAmount, ControlKind::Label));
    add(makeControl(ctl::kReasonLabel, ControlKind::Label, "Reason"));
    auto& reason = add(makeControl(ctl::kReason, ControlKind::ComboBox));
    reason.editable = false;
    reason.onEnter = [this] { reasonEntered(); };
    add(makeControl(ctl::kOk, ControlKind::Button, "OK")).onClick = [this] { ok(); };
    add(makeControl(ctl::kRegenerate, ControlKind::Button, "Re_Generate")).onClick = [this] { regenerate(); };
    addExit();
    for (const char* name : {ctl::kOk, ctl::kReason, ctl::kNumber}) control(name).enabled = false;
}

void FrmReGenerate::loaded() {
    if (!fillDates(ttum::extractionDates(), app::kNoDatesToGenerate)) return;
    auto& reason = control(ctl::kReason);
    reason.items.assign(kReasons.begin(), kReasons.end());
    reason.selected = 0;
    reason.text = reason.items.front();
}

void FrmReGenerate::dateEntered() {
    control(ctl::kDate).enabled = false;
    control(ctl::kRegenerate).enabled = false;
    control(ctl::kNumber).enabled = true;
    setFocus(ctl::kNumber);
}

void FrmReGenerate::checkNumber() {
    // Moving the focus on from here fires the focus-out check again; one check is enough.
    if (checking_) return;
    checking_ = true;
    run([this] {
        const auto day = chosenDate();
        const Lookup found = day ? lookUp(sql_, control(ctl::kNumber).text, *day) : Lookup{};
        if (found.kind != Lookup::Kind::Found) {
            // Another date or Re_Generate stays open to the operator after a refused number.
            control(ctl::kDate).enabled = !control(ctl::kDate).items.empty();
            control(ctl::kRegenerate).enabled = true;
        }
        switch (found.kind) {
        case Lookup::Kind::Blank:
            dialogs().info(kBlankNumber, app::kMessageTitle);
            break;
        case Lookup::Kind::AlreadyRejected:
            dialogs().info(kAlreadyRejected, app::kMessageTitle);
            control(ctl::kNumber).enabled = true;
            setFocus(ctl::kNumber);
            break;
        case Lookup::Kind::Missing:
            dialogs().info(kNoSuchNumber, app::kMessageTitle);
            setFocus(ctl::kNumber);
            break;
        case Lookup::Kind::Found:
            control(ctl::kOldAccount).caption = found.oldAccount;
            control(ctl::kAmount).caption = found.amount;
            control(ctl::kReason).enabled = true;
            setFocus(ctl::kReason);
            break;
        }
    });
    checking_ = false;
}

void FrmReGenerate::reasonEntered() {
    if (trimmed(control(ctl::kReason).text).empty()) {
        dialogs().info(kNoReason, app::kMessageTitle);
        control(ctl::kReason).enabled = true;
        setFocus(ctl::kReason);
        return;
    }
    control(ctl::kReason).enabled = false;
    control(ctl::kOk).enabled = true;
    setFocus(ctl::kOk);
}

void FrmReGenerate::ok() {
    linesRejected_ = 0;
    run([this] {
        const std::string number = trimmed(control(ctl::kNumber).text);
        const auto day = chosenDate();
        linesRejected_ = day ? reject(sql_, number, control(ctl::kReason).text, *day) : 0;
        control(ctl::kReason).enabled = false;
        control(ctl::kOk).enabled = false;
        if (linesRejected_ == 0) {
            // Nothing of that number is staged for the date (edited after the lookup).
            dialogs().info(kNoSuchNumber, app::kMessageTitle);
            control(ctl::kNumber).enabled = true;
            setFocus(ctl::kNumber);
            return;
        }
        dialogs().info(rejectionRecorded(number), app::kMessageTitle);
        checking_ = true;  // emptying the number is no check of it
        control(ctl::kNumber).text.clear();
        control(ctl::kAmount).caption.clear();
        control(ctl::kOldAccount).caption.clear();
        control(ctl::kRegenerate).enabled = true;
        control(ctl::kDate).enabled = true;
        setFocus(ctl::kDate);
        checking_ = false;
    }, {.writes = true});
    checking_ = false;
}

void FrmReGenerate::regenerate() {
    written_.clear();
    const auto day = chosenDate();
    if (!day) {
        dialogs().info(app::kNoFileNameSelected, app::kMessageTitle);
        return;
    }
    run([&] {
        Regeneration run{sql_, dialogs(), session_.programFolder, [this](const std::filesystem::path&) { refresh(); }};
        written_ = run.run(*day, dialogs().now());
        control(ctl::kRegenerate).enabled = false;
    }, {.writes = true});
}

bool rejectAsOperator(FrmReGenerate& window, const std::string& dayFirstDate, const std::string& number,
                      const std::string& reason) {
    if (!window.select(ctl::kDate, dayFirstDate) || !window.pressEnter(ctl::kDate)) return false;
    if (!window.edit(ctl::kNumber, number) || !window.pressEnter(ctl::kNumber)) return false;
    if (!window.select(ctl::kReason, reason) || !window.pressEnter(ctl::kReason)) return false;
    return window.click(ctl::kOk) && window.linesRejected() > 0;
}

std::vector<std::filesystem::path> regenerateAsOperator(FrmReGenerate& window, const std::string& dayFirstDate) {
    if (!dayFirstDate.empty() && !window.select(ctl::kDate, dayFirstDate)) return {};
    if (!window.click(ctl::kRegenerate)) return {};
    return window.written();
}

}  // namespace tavrine::cycle
