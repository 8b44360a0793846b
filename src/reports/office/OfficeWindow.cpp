/*
 * Adds the shared combo box, running of work and showing of reports that the office report windows
 * build on ProcessingWindow. The combo's Enter check and OK enabling live in its handlers. run and
 * show report success as a bool to the caller.
 */
#include "reports/office/OfficeWindow.h"

#include "app/shell/HandlerErrors.h"
#include "app/shell/Titles.h"
#include "common/Text.h"

namespace tavrine::reports::office {

using forms::ControlKind;
using forms::makeControl;

void OfficeWindow::addCombo(std::string labelText, bool enabled, std::string blankMessage, std::function<void()> entered) {
    add(makeControl(ctl::kComboLabel, ControlKind::Label, std::move(labelText)));
    auto& combo = add(makeControl(ctl::kCombo, ControlKind::ComboBox));
    combo.enabled = enabled;
    // On Enter, a blank or whitespace-only text shows blankMessage, re-enables the combo and
    // returns focus to it without calling entered.
    combo.onEnter = [this, blankMessage = std::move(blankMessage), entered = std::move(entered)] {
        if (comboText().empty()) {
            dialogs().info(blankMessage, app::kMessageTitle);
            control(ctl::kCombo).enabled = true;
            setFocus(ctl::kCombo);
            return;
        }
        entered();
    };
    // Leaving the combo enables OK even when its text is blank; the blank check happens only on
    // Enter.
    combo.onFocusOut = [this] { control(ctl::kOk).enabled = true; };
}

std::string OfficeWindow::comboText() const { return trimmed(control(ctl::kCombo).text); }

void OfficeWindow::appendItems(const std::vector<std::string>& names) {
    auto& combo = control(ctl::kCombo);
    combo.items.insert(combo.items.end(), names.begin(), names.end());
    // Empty names leave the existing text unchanged.
    if (!names.empty()) combo.text = names.front();
}

bool OfficeWindow::run(const std::function<void()>& work) {
    const app::ErrorPath path{.statements = &sql_};
    // connected() runs inside the handler, so a failure to open the connection takes the same
    // error path as the work.
    return app::runHandler(*this, path, [&] {
        connected();
        work();
    });
}

bool OfficeWindow::show(const std::optional<WrittenReport>& report) {
    if (!report) return false;
    // The path is stored in the session before the viewer opens.
    session_.currentReport = report->path;
    dialogs().showReport(report->path);
    return true;
}

}  // namespace tavrine::reports::office
