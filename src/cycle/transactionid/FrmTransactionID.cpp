#include "cycle/transactionid/FrmTransactionID.h"

#include <algorithm>

#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/transactionid/TransactionIdWork.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace transactionid;

FrmTransactionID::FrmTransactionID(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmTransactionID", app::kTransactionDayCaption, session, dialogs, DayAccess::Writes) {
    upperCaseTyping = true;
    add(makeControl(ctl::kDayLabel, ControlKind::Label, "Transaction Date"));
    auto& picker = add(makeControl(ctl::kDay, ControlKind::DatePicker));
    picker.enterMovesFocus = true;
    picker.date = localDate(dialogs.now());
    picker.onChange = [this] { run([this] { fillFiles(false); }); };
    add(makeControl(ctl::kFileLabel, ControlKind::Label, "File Number"));
    auto& files = add(makeControl(ctl::kFile, ControlKind::ComboBox));
    files.onEnter = [this] { fileEntered(); };
    files.onFocusOut = [this] { leftFiles(); };
    add(makeControl(ctl::kIdLabel, ControlKind::Label, "Transaction ID"));
    auto& id = add(makeControl(ctl::kId, ControlKind::TextBox));
    id.maxLength = kLongestIdentifier;
    id.enabled = false;
    id.onEnter = [this] { setFocus(ctl::kOk); };
    add(makeControl(ctl::kOk, ControlKind::Button, "OK")).onClick = [this] { ok(); };
    control(ctl::kOk).enabled = false;
    addExit(false);
}

std::chrono::year_month_day FrmTransactionID::day() const { return *control(ctl::kDay).date; }

void FrmTransactionID::loaded() {
    fillFiles(true);
    // Usable once the person leaves the file list.
    control(ctl::kOk).enabled = false;
}

void FrmTransactionID::fillFiles(bool loading) {
    auto& files = control(ctl::kFile);
    files.items.clear();
    files.selected = -1;
    files.text.clear();
    const auto numbers = filesWithoutIdentifier(sql_, day());
    if (numbers.empty()) {
        dialogs().info(app::kNoTransactionsForDay, app::kExportNicDataTitle);
        control(ctl::kDay).enabled = true;
        if (!loading) setFocus(ctl::kDay);
        return;
    }
    for (int number : numbers) files.items.push_back(std::to_string(number));
    files.selected = 0;
    files.text = files.items.front();
    files.enabled = true;
    control(ctl::kOk).enabled = true;
    if (!loading) setFocus(ctl::kFile);
}

void FrmTransactionID::fileEntered() {
    if (trimmed(control(ctl::kFile).text).empty()) {
        dialogs().info(kNoFileNumber, app::kMessageTitle);
        control(ctl::kFile).enabled = true;
        return;
    }
    control(ctl::kFile).enabled = false;
    leftFiles();
    setFocus(ctl::kId);
}

void FrmTransactionID::leftFiles() {
    control(ctl::kId).enabled = true;
    control(ctl::kOk).enabled = true;
}

void FrmTransactionID::backToFiles() {
    auto& id = control(ctl::kId);
    id.enabled = true;
    id.text.clear();
    control(ctl::kFile).enabled = true;
    setFocus(ctl::kFile);
}

void FrmTransactionID::ok() {
    linesWritten_ = 0;
    auto& id = control(ctl::kId);
    const std::string identifier = trimmed(id.text);
    if (characterCount(identifier) < kShortestIdentifier) {
        dialogs().info(kTooShort, app::kMessageTitle);
        id.text.clear();
        setFocus(ctl::kId);
        return;
    }
    // Only a file the list offers, so typed text never reaches the statement.
    const auto& files = control(ctl::kFile);
    const std::string file = trimmed(files.text);
    if (std::find(files.items.begin(), files.items.end(), file) == files.items.end()) {
        dialogs().info(kNotListed, app::kMessageTitle);
        backToFiles();
        return;
    }
    id.enabled = false;
    if (dialogs().ask(kConfirm, app::kInfoTitle) != forms::Answer::Yes) {
        backToFiles();
        return;
    }
    run([&] {
        linesWritten_ = writeIdentifier(sql_, day(), std::stoi(file), identifier);
        control(ctl::kId).text.clear();
        fillFiles(false);
    }, {.writes = true});
}

bool recordIdentifierAsOperator(FrmTransactionID& window, std::chrono::year_month_day day,
                                const std::string& fileNumber, const std::string& identifier) {
    window.setDate(ctl::kDay, day);
    if (!window.edit(ctl::kFile, fileNumber) || !window.pressEnter(ctl::kFile)) return false;
    if (!window.type(ctl::kId, identifier) || !window.click(ctl::kOk)) return false;
    return window.linesWritten() > 0;
}

}  // namespace tavrine::cycle
