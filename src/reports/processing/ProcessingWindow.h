#pragma once
// What the processing report windows share: a date picker starting at today, a frame of
// option buttons, OK and Exit, and running a report on the error path, then showing it in the
// viewer (or a message when it has no line and the window says so) and closing the window.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "forms/Form.h"
#include "reports/engine/ReportLayout.h"
#include "reports/processing/ProcessingStatements.h"

namespace tavrine::reports::processing {

namespace ctl {
inline constexpr const char* kOk = "CmdOk";
inline constexpr const char* kExit = "CmdExit";
inline constexpr const char* kFrom = "DTPFrom";
inline constexpr const char* kFromLabel = "Label1";
inline constexpr const char* kTo = "DTPTo";
inline constexpr const char* kToLabel = "Label2";
inline constexpr const char* kFrame = "Frame1";
inline constexpr const char* kOption1 = "Option1";
inline constexpr const char* kOption2 = "Option2";
inline constexpr const char* kOption3 = "Option3";
}  // namespace ctl

struct Choice {
    const char* name;
    std::string caption;
};

class ProcessingWindow : public forms::Form {
public:
    ProcessingWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs);

protected:
    // A date picker with its label, starting at today.
    void addDate(const char* label, std::string caption, const char* picker, bool enabled = true);
    // Frame1 with its option buttons; `checked` is selected at start (none when empty).
    void addChoices(std::string caption, const std::vector<Choice>& choices, std::string_view checked);
    void addButtons(const char* ok = ctl::kOk, std::string okCaption = "OK");
    // The option button selected in Frame1; empty when none is.
    std::string chosen() const;
    Day date(const char* picker) const;

    // Opens the shared connection for the statements.
    app::StatementRunner& connected();
    // Writes the report on the error path and shows it; a report without lines shows
    // `emptyMessage` instead when there is one. The window closes afterwards, unless the work failed.
    void runReport(const std::function<WrittenReport()>& write, std::string_view emptyMessage = {});

    app::Session& session_;
    app::StatementRunner sql_;
};

}  // namespace tavrine::reports::processing
