#include "reports/exceptions/FrmDuplicateFTORecd.h"

#include "app/shell/HandlerErrors.h"
#include "app/shell/Titles.h"
#include "common/Text.h"

namespace tavrine::reports::exceptions {

using forms::ControlKind;
using forms::makeControl;

FrmDuplicateFTORecd::FrmDuplicateFTORecd(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmDuplicateFTORecd", "FTO  Received Double for Processing", session, dialogs) {
    add(makeControl(ctl::kFtoLabel, ControlKind::Label, "FTO Number"));
    auto& numbers = add(makeControl(ctl::kFtoNumber, ControlKind::ComboBox));
    numbers.enabled = false;
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
    control(ctl::kOk).enabled = false;
    numbers.onEnter = [this] {
        if (trimmed(control(ctl::kFtoNumber).text).empty()) {
            this->dialogs().info(kBlankFtoMessage, app::kMessageTitle);
            control(ctl::kFtoNumber).enabled = true;
            return;
        }
        readyOk();
    };
    numbers.onFocusOut = [this] { readyOk(); };
    onLoad = [this] { loadList(); };
}

void FrmDuplicateFTORecd::loadList() {
    const app::ErrorPath path{.statements = &sql_};
    app::runHandler(*this, path, [this] {
        const std::vector<std::string> numbers = duplicateFtos(connected());
        if (numbers.empty()) {
            dialogs().info(kNoDuplicateFtoMessage, app::kExportNicDataTitle);
            return;
        }
        auto& list = control(ctl::kFtoNumber);
        list.items = numbers;
        list.text = numbers.front();
        list.enabled = true;
    });
}

void FrmDuplicateFTORecd::readyOk() {
    if (trimmed(control(ctl::kFtoNumber).text).empty()) return;
    control(ctl::kOk).enabled = true;
    setFocus(ctl::kOk);
}

void FrmDuplicateFTORecd::ok() {
    const std::string typed = control(ctl::kFtoNumber).text;
    const app::ErrorPath path{.statements = &sql_};
    const bool done = app::runHandler(*this, path, [&] {
        const auto report = writeDoubleFtoReport(connected(), session_.programFolder, typed);
        if (!report) return;
        session_.currentReport = report->path;
        dialogs().showReport(report->path);
    });
    if (done) close();
}

}  // namespace tavrine::reports::exceptions
