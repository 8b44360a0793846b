/*
 * Window for one day's transaction report. Clicking a kind lists that day's upload file numbers,
 * and OK writes the report for the chosen file or for All. OK stays disabled until listFiles finds
 * numbers or a file text is entered. ok still checks the text against the list.
 */
#include "reports/processing/FrmTransaction_day.h"

#include <algorithm>

#include "app/shell/HandlerErrors.h"
#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Text.h"
#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmTransaction_day::FrmTransaction_day(app::Session& session, forms::Dialogs& dialogs)
    : TransactionWindow("FrmTransaction_day", app::kTransactionDayCaption, session, dialogs) {
    addDate(ctl::kFromLabel, "Transaction Date", ctl::kFrom);
    addKinds();
    // Each of the three kind options rebuilds the file list, so the list follows the kind clicked
    // last.
    for (const char* option : {ctl::kDetail, ctl::kSummary, ctl::kBoth}) control(option).onClick = [this] { listFiles(); };
    add(forms::makeControl(ctl::kFileLabel, forms::ControlKind::Label, "File Number"));
    auto& files = add(forms::makeControl(ctl::kFileNumber, forms::ControlKind::ComboBox));
    files.enabled = false;
    files.onEnter = [this] { fileEntered(); };
    addButtons();
    control(ctl::kOk).enabled = false;
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmTransaction_day::listFiles() {
    const app::ErrorPath path{.statements = &sql_};
    app::runHandler(*this, path, [this] {
        auto& files = control(ctl::kFileNumber);
        // The list is emptied first, so a failed or empty query leaves no number from an earlier
        // kind or day.
        files.items.clear();
        files.selected = -1;
        files.text.clear();
        const auto numbers = transactionFileNumbers(connected(), *kind(), dayRange(date(ctl::kFrom)));
        if (numbers.empty()) {
            dialogs().info(app::kNoTransactionsForDay, app::kExportNicDataTitle);
            setFocus(ctl::kFrom);
            return;
        }
        files.items = numbers;
        // All is appended after the day's numbers; in ok it means no file filter.
        files.items.emplace_back(kAllFiles);
        files.selected = 0;
        files.text = numbers.front();
        files.enabled = true;
        control(ctl::kOk).enabled = true;
        setFocus(ctl::kFileNumber);
    });
}

void FrmTransaction_day::fileEntered() {
    // A blank text keeps the focus on the list and leaves OK as it was.
    if (trimmed(control(ctl::kFileNumber).text).empty()) {
        dialogs().info("BO Name should not be blank...", app::kMessageTitle);
        setFocus(ctl::kFileNumber);
        return;
    }
    control(ctl::kOk).enabled = true;
    setFocus(ctl::kOk);
}

void FrmTransaction_day::ok() {
    const auto chosenKind = requireKind();
    if (!chosenKind) return;
    // Only a file number of the list (or All) goes into the statement.
    const auto& files = control(ctl::kFileNumber);
    const std::string file = trimmed(files.text);
    // A typed number that is not listed is refused: '999' with only '101' and 'All' listed shows
    // kNoFileMessage.
    if (file.empty() || std::find(files.items.begin(), files.items.end(), file) == files.items.end()) {
        dialogs().info(kNoFileMessage, app::kMessageTitle);
        setFocus(ctl::kFileNumber);
        return;
    }
    // nullopt makes the report cover every file of the day.
    const std::optional<std::string> fileNumber = file == kAllFiles ? std::nullopt : std::optional<std::string>(file);
    const Day day = date(ctl::kFrom);
    runReport([&] {
        return writeTransactionReport(connected(), session_.programFolder, *chosenKind, dayRange(day),
                                      dayTitles(*chosenKind, day), fileNumber);
    });
}

}  // namespace tavrine::reports::processing
