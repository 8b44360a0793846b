/*
 * Window for the processed-data update: loading offers the dates datesToComplete finds, Enter on a
 * date enables Update, and Update runs updateProcessedData as a writing step under the day's lock,
 * keeping the outcome for updateAsOperator.
 */
#include "cycle/update/FrmUpdate.h"

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace update;

FrmUpdate::FrmUpdate(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmUpdate", kUpdateCaption, session, dialogs, DayAccess::Writes) {
    errorPath.hint = kErrorHint;
    addDateCombo([this] { control(ctl::kUpdate).enabled = true; });
    add(makeControl(ctl::kUpdate, ControlKind::Button, "Update")).onClick = [this] { update(); };
    // Update stays off until Enter on a non-empty date calls the combo box's callback.
    control(ctl::kUpdate).enabled = false;
    addExit();
}

void FrmUpdate::loaded() {
    const auto waiting = datesToComplete(sql_);
    fillDates(waiting ? waiting->days : std::vector<std::chrono::year_month_day>{}, kNoDataToUpload);
}

void FrmUpdate::update() {
    control(ctl::kUpdate).enabled = false;
    // Reset first, so a refused lock or a failing handler reports Refused rather than the previous
    // run's outcome.
    outcome_ = UpdateOutcome::Refused;
    run([this] {
        if (const auto day = chosenDate())
            outcome_ = updateProcessedData(sql_, dialogs(), *day, session_.currentUser);
        else
            dialogs().info(app::kNoFileNameSelected, app::kMessageTitle);
    }, {.writes = true, .holdExit = true});
}

UpdateOutcome updateAsOperator(FrmUpdate& window, const std::string& dayFirstDate) {
    if (!dayFirstDate.empty() && !window.select(ctl::kDate, dayFirstDate)) return UpdateOutcome::Refused;
    if (!window.pressEnter(ctl::kDate) || !window.click(ctl::kUpdate)) return UpdateOutcome::Refused;
    return window.outcome();
}

}  // namespace tavrine::cycle
