/*
 * A window with one action: the first click on Update disables the button and runs the correction
 * inside run as a writing step, and nothing shown enables the button again.
 */
#include "cycle/correction/FrmCorrectAcNo.h"

#include "cycle/correction/CorrectionWork.h"

namespace tavrine::cycle {

namespace ctl = correction::ctl;
using forms::ControlKind;
using forms::makeControl;

FrmCorrectAcNo::FrmCorrectAcNo(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmCorrectAcNo", kCorrectionCaption, session, dialogs, DayAccess::Writes) {
    errorPath.statementFirst = true;
    add(makeControl(ctl::kNote, ControlKind::Label,
                    "Use this option when the Tavrine account numbers were updated after the discrepancies shown at "
                    "extraction, before the processed data is updated."));
    add(makeControl(ctl::kDateLabel, ControlKind::Label, "Extracted Date"));
    addWaitLabel(ctl::kProgress);
    add(makeControl(ctl::kUpdate, ControlKind::Button, "Update A/c No.")).onClick = [this] { update(); };
    addExit();
}

void FrmCorrectAcNo::update() {
    control(ctl::kUpdate).enabled = false;
    run([this] {
        correction::Correction work{.sql = sql_, .dialogs = dialogs(), .programFolder = session_.programFolder};
        // files_ is set only after work.run returns, so it stays none when the correction throws.
        files_ = work.run();
    }, {.writes = true, .wait = "Processing please wait....", .holdExit = true});
}

}  // namespace tavrine::cycle
