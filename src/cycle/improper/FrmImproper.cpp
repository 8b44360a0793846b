#include "cycle/improper/FrmImproper.h"

#include "app/shell/HandlerErrors.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "cycle/SharedConnection.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace improper;

FrmImproper::FrmImproper(app::Session& session, forms::Dialogs& dialogs, app::Shell& shell)
    : Form("FrmImproper", kImproperCaption, dialogs), session_(session), shell_(shell) {
    add(makeControl(ctl::kTodayLabel, ControlKind::Label, "Today's Date :"));
    add(makeControl(ctl::kToday, ControlKind::Label));
    add(makeControl(ctl::kNotice, ControlKind::Label, kBusyNotice));
    add(makeControl(ctl::kSolve, ControlKind::Button, "Solve")).onClick = [this] { solve(); };
    add(makeControl(ctl::kExit, ControlKind::Button, "Exit")).onClick = closeWithConnection(*this, session_);
    onLoad = [this] { loadWindow(); };
}

void FrmImproper::loadWindow() {
    control(ctl::kNotice).visible = false;
    control(ctl::kToday).caption = dayFirst(localDate(dialogs().now()));
    openSharedConnection(*this, session_, sql_, ctl::kExit);
}

void FrmImproper::solve() {
    // The notice shows as soon as the button is pressed, before the long run starts.
    auto& notice = control(ctl::kNotice);
    notice.caption = kBusyNotice;
    notice.visible = true;
    refresh();
    control(ctl::kSolve).enabled = false;
    control(ctl::kExit).enabled = false;
    notice.caption = kLongRunNotice;
    refresh();

    // Every repair is safe to run again, so after a failure Solve and Exit are usable again.
    const app::ErrorPath path{.statements = &sql_, .statementFirst = true, .exitButton = ctl::kExit,
                              .afterwards = [this] {
                                  control(ctl::kSolve).enabled = true;
                                  control(ctl::kNotice).visible = false;
                              }};
    app::runHandler(*this, path, [this] {
        changes_ = repairImproperProcessing(sql_);
        dialogs().info(kCompleted, app::kInfoDoneTitle);
        session_.closeConnection();
        shell_.endProgram();
    });
}

}  // namespace tavrine::cycle
