#include "cycle/ttum/FrmGenerate.h"

#include "app/shell/HandlerErrors.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/SharedConnection.h"
#include "cycle/ttum/GenerateWork.h"

namespace tavrine::cycle {

using namespace generate;
using forms::ControlKind;
using forms::makeControl;

FrmGenerate::FrmGenerate(app::Session& session, forms::Dialogs& dialogs)
    : Form("FrmGenerate", kGenerateCaption, dialogs), session_(session) {
    add(makeControl(kDateCaption, ControlKind::Label, "Extracted Date"));
    auto& date = add(makeControl(kDate, ControlKind::ComboBox));
    date.editable = false;
    date.onEnter = [this] { dateEntered(); };
    add(makeControl(kProgress, ControlKind::Label));
    add(makeControl(kGenerate, ControlKind::Button, "Generate")).onClick = [this] { generate(); };
    add(makeControl(kExit, ControlKind::Button, "Exit")).onClick = closeWithConnection(*this, session_);
    onLoad = [this] { loadDates(); };
}

void FrmGenerate::loadDates() {
    control(kGenerate).enabled = false;
    if (!openSharedConnection(*this, session_, sql_, kExit)) return;
    const app::ErrorPath path{.statements = &sql_, .exitButton = kExit};
    app::runHandler(*this, path, [this] {
        auto& date = control(kDate);
        date.items = ttum::generationDates(sql_);
        if (date.items.empty()) {
            dialogs().info(ttum::kNoDates, ttum::kInfoTitle);
            date.enabled = false;
            return;
        }
        date.selected = 0;
        date.text = date.items.front();
        date.enabled = true;
    });
}

void FrmGenerate::dateEntered() {
    if (trimmed(control(kDate).text).empty()) {
        dialogs().info(ttum::kNoFileName, "Message");
        setFocus(kDate);
        return;
    }
    control(kGenerate).enabled = true;
}

void FrmGenerate::generate() {
    const app::ErrorPath path{.statements = &sql_, .exitButton = kExit};
    written_.clear();
    app::runHandler(*this, path, [this] {
        const auto day = parseDayFirst(trimmed(control(kDate).text));
        if (!day) {
            dialogs().info(ttum::kNoFileName, "Message");
            return;
        }
        ttum::Generation run{
            .sql = sql_,
            .dialogs = dialogs(),
            .programFolder = session_.programFolder,
            .progress =
                [this](const std::filesystem::path& file) {
                    control(kProgress).caption = file.filename().string();
                    refresh();
                },
        };
        written_ = run.run(*day);
    });
    control(kGenerate).enabled = false;
}

}  // namespace tavrine::cycle
