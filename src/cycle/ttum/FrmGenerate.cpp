#include "cycle/ttum/FrmGenerate.h"

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "cycle/ttum/GenerateStatements.h"
#include "cycle/ttum/GenerateWork.h"

namespace tavrine::cycle {

namespace ctl = ttum::ctl;
using forms::ControlKind;
using forms::makeControl;

FrmGenerate::FrmGenerate(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmGenerate", app::kGenerateTtumCaption, session, dialogs, DayAccess::Writes) {
    addDateCombo([this] { control(ctl::kGenerate).enabled = true; });
    add(makeControl(ctl::kProgress, ControlKind::Label));
    add(makeControl(ctl::kGenerate, ControlKind::Button, "Generate")).onClick = [this] { generate(); };
    control(ctl::kGenerate).enabled = false;
    addExit();
}

void FrmGenerate::loaded() { fillDates(ttum::extractionDates(), app::kNoDatesToGenerate); }

void FrmGenerate::generate() {
    written_.clear();
    run([this] {
        const auto day = chosenDate();
        if (!day) {
            dialogs().info(app::kNoFileNameSelected, app::kMessageTitle);
            return;
        }
        ttum::Generation work{.sql = sql_, .dialogs = dialogs(), .programFolder = session_.programFolder,
                              .progress = [this](const std::filesystem::path& file) {
                                  control(ctl::kProgress).caption = file.filename().string();
                                  refresh();
                              }};
        written_ = work.run(*day);
    }, {.writes = true});
    control(ctl::kGenerate).enabled = false;
}

}  // namespace tavrine::cycle
