#include "cycle/correction/FrmCorrectAcNo.h"

#include "app/shell/HandlerErrors.h"
#include "cycle/SharedConnection.h"
#include "cycle/correction/CorrectionWork.h"

namespace tavrine::cycle {

using namespace correctacno;
using forms::ControlKind;
using forms::makeControl;

FrmCorrectAcNo::FrmCorrectAcNo(app::Session& session, forms::Dialogs& dialogs)
    : Form("FrmCorrectAcNo", kCorrectionCaption, dialogs), session_(session) {
    add(makeControl(kNote, ControlKind::Label,
                    "Use this option when the Tavrine account numbers were updated after the discrepancies shown at "
                    "extraction, before the processed data is updated."));
    add(makeControl(kDateCaption, ControlKind::Label, "Extracted Date"));
    add(makeControl(kProgress, ControlKind::Label));
    add(makeControl(kUpdate, ControlKind::Button, "Update A/c No.")).onClick = [this] { update(); };
    add(makeControl(kExit, ControlKind::Button, "Exit")).onClick = closeWithConnection(*this, session_);
    onLoad = [this] {
        control(kProgress).caption.clear();
        openSharedConnection(*this, session_, sql_, kExit);
    };
}

void FrmCorrectAcNo::update() {
    control(kUpdate).enabled = false;
    control(kExit).enabled = false;
    control(kProgress).caption = "Processing please wait....";
    refresh();
    const app::ErrorPath path{
        .statements = &sql_,
        .statementFirst = true,
        .exitButton = kExit,
        .afterwards = [this] { control(kProgress).caption.clear(); },
    };
    app::runHandler(*this, path, [this] {
        correction::Correction run{.sql = sql_, .dialogs = dialogs(), .programFolder = session_.programFolder};
        files_ = run.run();
        control(kProgress).caption.clear();
        control(kExit).enabled = true;
    });
}

}  // namespace tavrine::cycle
