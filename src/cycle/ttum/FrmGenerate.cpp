#include "cycle/ttum/FrmGenerate.h"

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "cycle/ttum/GenerateStatements.h"
#include "cycle/ttum/GenerateWork.h"

namespace tavrine::cycle {

using namespace generate;
using forms::ControlKind;
using forms::makeControl;

FrmGenerate::FrmGenerate(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmGenerate", kGenerateCaption, session, dialogs, DayAccess::Writes) {
    addDateCombo([this] { control(kGenerate).enabled = true; });
    add(makeControl(kProgress, ControlKind::Label));
    add(makeControl(kGenerate, ControlKind::Button, "Generate")).onClick = [this] { generate(); };
    control(kGenerate).enabled = false;
    addExit();
}

void FrmGenerate::loaded() { fillDates(ttum::extractionDates(), ttum::kNoDates); }

void FrmGenerate::generate() {
    written_.clear();
    run([this] {
        const auto day = chosenDate();
        if (!day) {
            dialogs().info(app::kNoFileNameSelected, app::kMessageTitle);
            return;
        }
        ttum::Generation work{
            .sql = sql_,
            .dialogs = dialogs(),
            .programFolder = session_.programFolder,
            .progress =
                [this](const std::filesystem::path& file) {
                    control(kProgress).caption = file.filename().string();
                    refresh();
                },
        };
        written_ = work.run(*day);
    }, {.writes = true});
    control(kGenerate).enabled = false;
}

}  // namespace tavrine::cycle
