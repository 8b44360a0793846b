/*
 * Window that writes and shows the report on offices that received data; it takes no input beyond
 * its View button. Loading hides the wait label, shows today's date day-first and opens the
 * connection. view shows the label for as long as the work runs.
 */
#include "reports/processing/Frmrecdrpt.h"

#include "app/shell/Messages.h"
#include "common/Dates.h"
#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

Frmrecdrpt::Frmrecdrpt(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("Frmrecdrpt", "Report on CBS offices received KOLVA Data", session, dialogs) {
    add(forms::makeControl(ctl::kTodayLabel, forms::ControlKind::Label, "Today's Date :"));
    add(forms::makeControl(ctl::kToday, forms::ControlKind::Label));
    add(forms::makeControl(ctl::kPleaseWait, forms::ControlKind::Label, app::kProcessingPleaseWait));
    addButtons(ctl::kView);
    control(ctl::kView).onClick = [this] { view(); };
    onLoad = [this] {
        control(ctl::kPleaseWait).visible = false;
        // The date comes from dialogs().now(), converted to a local date.
        control(ctl::kToday).caption = dayFirst(localDate(this->dialogs().now()));
        // Opening the connection at load reports a connection failure before View is pressed.
        app::runHandler(*this, errorPath(), [this] { connected(); });
    };
}

// This window names the statement first, then the server's description.
app::ErrorPath Frmrecdrpt::errorPath() const { return {.statements = &sql_, .statementFirst = true}; }

void Frmrecdrpt::view() {
    auto& pleaseWait = control(ctl::kPleaseWait);
    pleaseWait.caption = app::kProcessingPleaseWait;
    pleaseWait.visible = true;
    // refresh() is called before the work so the label just made visible can be drawn.
    refresh();
    app::runHandler(*this, errorPath(), [this] {
        const auto report = writeReceivedReport(connected(), session_.programFolder);
        // The report is stored in the session before the viewer opens.
        session_.currentReport = report;
        dialogs().showReport(report);
    });
    // Hidden once runHandler returns, whether the work failed or not.
    pleaseWait.visible = false;
}

}  // namespace tavrine::reports::processing
