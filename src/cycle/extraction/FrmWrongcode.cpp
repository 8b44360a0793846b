#include "cycle/extraction/FrmWrongcode.h"

#include "app/shell/HandlerErrors.h"
#include "common/Dates.h"
#include "cycle/SharedConnection.h"
#include "cycle/extraction/ExtractionWork.h"

namespace tavrine::cycle {

using namespace wrongcode;
using forms::ControlKind;
using forms::makeControl;

FrmWrongcode::FrmWrongcode(app::Session& session, forms::Dialogs& dialogs)
    : Form("FrmWrongcode", kExtractionCaption, dialogs), session_(session) {
    add(makeControl(kTodayCaption, ControlKind::Label, "Today's Date :"));
    add(makeControl(kToday, ControlKind::Label));
    add(makeControl(kInstruction, ControlKind::Label,
                    "Before using this option kindly keep the FTOs in the master tray for which fund is received using "
                    "Tools - Backup-Restore option. Do not process any FTO in Dorvanipost until the processed data has "
                    "been uploaded. This option is used only once in a day."));
    add(makeControl(kWait, ControlKind::Label, "Processing please wait..."));
    add(makeControl(kProgress, ControlKind::Label));
    add(makeControl(kExtract, ControlKind::Button, "Exract")).onClick = [this] { extract(); };
    add(makeControl(kExit, ControlKind::Button, "Exit")).onClick = closeWithConnection(*this, session_);
    onLoad = [this] {
        control(kWait).visible = false;
        control(kToday).caption = dayFirst(localDate(this->dialogs().now()));
        openSharedConnection(*this, session_, sql_, kExit);
    };
}

void FrmWrongcode::extract() {
    control(kExtract).enabled = false;
    control(kExit).enabled = false;
    control(kWait).visible = true;
    control(kWait).caption = "This Process will take huge time please wait...";
    refresh();
    const app::ErrorPath path{
        .statements = &sql_,
        .statementFirst = true,
        .advice = extraction::kImproperProcessingAdvice,
        .exitButton = kExit,
        .afterwards = [this] { control(kWait).caption.clear(); },
    };
    app::runHandler(*this, path, [this] {
        extraction::Extraction run{
            .sql = sql_,
            .dialogs = dialogs(),
            .programFolder = session_.programFolder,
            .progress =
                [this](const std::string& serial) {
                    control(kProgress).caption = serial;
                    refresh();
                },
        };
        outcome_ = run.run();
        finish();
    });
}

void FrmWrongcode::finish() {
    control(kExit).enabled = true;
    control(kWait).visible = false;
}

}  // namespace tavrine::cycle
