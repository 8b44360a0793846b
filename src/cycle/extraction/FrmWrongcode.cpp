/*
 * Builds the extraction window and runs Extraction when its button is pressed, feeding each
 * looked-up serial into a progress label and keeping how the run ended.
 */
#include "cycle/extraction/FrmWrongcode.h"

#include "app/shell/Messages.h"
#include "common/Dates.h"
#include "cycle/extraction/ExtractionWork.h"

namespace tavrine::cycle {

namespace ctl = extraction::ctl;
using forms::ControlKind;
using forms::makeControl;

FrmWrongcode::FrmWrongcode(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmWrongcode", kExtractionCaption, session, dialogs, DayAccess::Writes) {
    errorPath.statementFirst = true;
    errorPath.advice = extraction::kImproperProcessingAdvice;
    add(makeControl(ctl::kTodayCaption, ControlKind::Label, "Today's Date :"));
    // Shown day-first, while the statements take the month-first form.
    add(makeControl(ctl::kToday, ControlKind::Label, dayFirst(localDate(dialogs.now()))));
    add(makeControl(ctl::kInstruction, ControlKind::Label,
                    "Before using this option kindly keep the FTOs in the master tray for which fund is received using "
                    "Tools - Backup-Restore option. Do not process any FTO in Dorvanipost until the processed data has "
                    "been uploaded. This option is used only once in a day."));
    addWaitLabel(ctl::kWait, app::kProcessingPleaseWait);
    add(makeControl(ctl::kProgress, ControlKind::Label));
    add(makeControl(ctl::kExtract, ControlKind::Button, "Exract")).onClick = [this] { extract(); };
    addExit();
}

void FrmWrongcode::extract() {
    // Disabled before the run and not re-enabled here, so the window allows one press.
    control(ctl::kExtract).enabled = false;
    run([this] {
        extraction::Extraction work{
            .sql = sql_,
            .dialogs = dialogs(),
            .programFolder = session_.programFolder,
            .progress =
                [this](const std::string& serial) {
                    control(ctl::kProgress).caption = serial;
                    // Refreshing after each caption change lets the label repaint during the long
                    // run.
                    refresh();
                },
        };
        // Assigned only when run returns; if it throws, the previous value stays.
        outcome_ = work.run();
    }, {.writes = true, .wait = "This Process will take huge time please wait...", .holdExit = true});
}

}  // namespace tavrine::cycle
