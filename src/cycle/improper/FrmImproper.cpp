#include "cycle/improper/FrmImproper.h"

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace improper;

FrmImproper::FrmImproper(app::Session& session, forms::Dialogs& dialogs, app::Shell& shell)
    : CycleWindow("FrmImproper", kImproperCaption, session, dialogs, DayAccess::Writes), shell_(shell) {
    add(makeControl(ctl::kTodayLabel, ControlKind::Label, "Today's Date :"));
    add(makeControl(ctl::kToday, ControlKind::Label, dayFirst(localDate(this->dialogs().now()))));
    addWaitLabel(ctl::kNotice, app::kProcessingPleaseWait);
    add(makeControl(ctl::kSolve, ControlKind::Button, "Solve")).onClick = [this] { solve(); };
    addExit();
    // The statement comes first in the message. Every repair is safe to run again, so after a
    // failure Solve is usable again (Exit and the hidden notice are the base's).
    errorPath.statementFirst = true;
    errorPath.afterwards = [this] { control(ctl::kSolve).enabled = true; };
}

void FrmImproper::solve() {
    // The notice shows as soon as the button is pressed, before the long run starts.
    showWait(app::kProcessingPleaseWait);
    control(ctl::kSolve).enabled = false;
    const bool repaired = run([this] { changes_ = repairImproperProcessing(sql_); },
                              {.writes = true, .wait = kLongRunNotice, .holdExit = true});
    if (!repaired) {
        hideWait();
        control(ctl::kSolve).enabled = true;
        return;
    }
    dialogs().info(kCompleted, app::kInfoDoneTitle);
    session_.closeConnection();
    shell_.endProgram();
}

}  // namespace tavrine::cycle
