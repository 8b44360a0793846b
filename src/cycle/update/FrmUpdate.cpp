#include "cycle/update/FrmUpdate.h"

#include "app/shell/HandlerErrors.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/SharedConnection.h"
#include "cycle/update/UpdateWork.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace update;

FrmUpdate::FrmUpdate(app::Session& session, forms::Dialogs& dialogs)
    : Form("FrmUpdate", kUpdateCaption, dialogs), session_(session) {
    add(makeControl(ctl::kDateLabel, ControlKind::Label, "Extracted Date"));
    auto& date = add(makeControl(ctl::kDate, ControlKind::ComboBox));
    date.editable = false;
    date.onEnter = [this] { dateEntered(); };
    add(makeControl(ctl::kUpdate, ControlKind::Button, "Update")).onClick = [this] { update(); };
    add(makeControl(ctl::kExit, ControlKind::Button, "Exit")).onClick = closeWithConnection(*this, session_);
    onLoad = [this] { loadDates(); };
}

void FrmUpdate::loadDates() {
    control(ctl::kUpdate).enabled = false;
    if (!openSharedConnection(*this, session_, sql_, ctl::kExit)) return;
    const app::ErrorPath path{.statements = &sql_, .hint = kErrorHint, .exitButton = ctl::kExit};
    app::runHandler(*this, path, [this] {
        auto& date = control(ctl::kDate);
        date.items.clear();
        const auto waiting = datesToComplete(sql_);
        if (!waiting) {
            dialogs().info(kNoDataToUpload, kInfoDataTitle);
            date.enabled = false;
            return;
        }
        for (const auto& day : waiting->days) date.items.push_back(dayFirst(day));
        date.enabled = true;
        date.selected = 0;
        date.text = date.items.front();
    });
}

void FrmUpdate::dateEntered() {
    auto& date = control(ctl::kDate);
    if (trimmed(date.text).empty()) {
        dialogs().info(kNoDateChosen, "Message");
        date.enabled = true;
        setFocus(ctl::kDate);
        return;
    }
    control(ctl::kUpdate).enabled = true;
}

void FrmUpdate::update() {
    control(ctl::kUpdate).enabled = false;
    control(ctl::kExit).enabled = false;
    outcome_ = UpdateOutcome::Refused;
    const app::ErrorPath path{.statements = &sql_, .hint = kErrorHint, .exitButton = ctl::kExit};
    app::runHandler(*this, path, [this] {
        const std::string text = trimmed(control(ctl::kDate).text);
        const auto day = parseDayFirst(text);
        if (!day) {
            dialogs().info(kNoDateChosen, "Message");
        } else {
            outcome_ = updateProcessedData(sql_, dialogs(), *day, session_.currentUser);
        }
        control(ctl::kExit).enabled = true;
    });
}

UpdateOutcome updateAsOperator(FrmUpdate& window, const std::string& dayFirstDate) {
    if (!dayFirstDate.empty() && !window.select(ctl::kDate, dayFirstDate)) return UpdateOutcome::Refused;
    if (!window.pressEnter(ctl::kDate) || !window.click(ctl::kUpdate)) return UpdateOutcome::Refused;
    return window.outcome();
}


}  // namespace tavrine::cycle
