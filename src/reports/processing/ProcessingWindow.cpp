/*
 * Holds the controls and report run shared by the processing windows. Derived windows build their
 * pickers, option frame and buttons with the add helpers, then read them back through chosen and
 * date. They hand a writer to runReport, which runs on sql_ after connected has opened it.
 */
#include "reports/processing/ProcessingWindow.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "common/Dates.h"

namespace tavrine::reports::processing {

using forms::ControlKind;
using forms::makeControl;

ProcessingWindow::ProcessingWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs)
    : forms::Form(std::move(name), std::move(windowCaption), dialogs), session_(session) {}

void ProcessingWindow::addDate(const char* label, std::string labelText, const char* picker, bool enabled) {
    add(makeControl(label, ControlKind::Label, std::move(labelText)));
    auto& date = add(makeControl(picker, ControlKind::DatePicker));
    date.date = localDate(dialogs().now());
    date.enabled = enabled;
}

void ProcessingWindow::addChoices(std::string frameCaption, const std::vector<Choice>& choices, std::string_view checked) {
    add(makeControl(ctl::kFrame, ControlKind::Frame, std::move(frameCaption)));
    for (const auto& choice : choices) {
        auto& option = add(makeControl(choice.name, ControlKind::OptionButton, choice.caption));
        // chosen finds the options through this parent.
        option.place.parent = ctl::kFrame;
        option.checked = choice.name == checked;
    }
}

void ProcessingWindow::addButtons(const char* ok, std::string okCaption) {
    add(makeControl(ok, ControlKind::Button, std::move(okCaption)));
    // Only Exit gets a handler here; the derived window wires up OK.
    add(makeControl(ctl::kExit, ControlKind::Button, "Exit")).onClick = [this] { close(); };
}

// Returns the name of the first checked option, in control order.
std::string ProcessingWindow::chosen() const {
    for (const auto& control : controls())
        if (control->kind == ControlKind::OptionButton && control->place.parent == ctl::kFrame && control->checked)
            return control->name;
    return {};
}

Day ProcessingWindow::date(const char* picker) const { return control(picker).date.value(); }

app::StatementRunner& ProcessingWindow::connected() {
    app::connectShared(session_, sql_);
    return sql_;
}

void ProcessingWindow::runReport(const std::function<WrittenReport()>& write, std::string_view emptyMessage) {
    const app::ErrorPath path{.statements = &sql_};
    // runHandler returns false when the work fails, which leaves the window open. An empty report
    // that shows a message still counts as done, so the window closes afterwards.
    const bool done = app::runHandler(*this, path, [&] {
        const WrittenReport report = write();
        if (report.totals.rows == 0 && !emptyMessage.empty()) {
            dialogs().plain(std::string(emptyMessage), "");
            return;
        }
        session_.currentReport = report.path;
        dialogs().showReport(report.path);
    });
    if (done) close();
}

}  // namespace tavrine::reports::processing
