#pragma once
// What the office and account report windows share on top of the report-window base: the combo
// box `cc4` with its label, whose Enter refuses a blank text, and showing a written report.
#include <functional>
#include <optional>
#include <string>

#include "reports/engine/ReportLayout.h"
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::office {

namespace ctl {
using namespace processing::ctl;
inline constexpr const char* kCombo = "cc4";
inline constexpr const char* kComboLabel = "Label2";
inline constexpr const char* kNote = "Label3";
inline constexpr const char* kDetail = "OptDetail";
inline constexpr const char* kSummary = "OptSummary";
inline constexpr const char* kUseNote = "Label4";
}  // namespace ctl

class OfficeWindow : public processing::ProcessingWindow {
public:
    using ProcessingWindow::ProcessingWindow;

protected:
    // `cc4` with its label. Enter with a blank text shows `blankMessage` and keeps the focus
    // there; with a text it calls `entered`. Leaving it enables OK.
    void addCombo(std::string labelText, bool enabled, std::string blankMessage, std::function<void()> entered);
    std::string comboText() const;
    // Adds the names to the combo (after those it holds), shows the first.
    void appendItems(const std::vector<std::string>& names);

    // Runs `work` on the error path (the shared connection open); true when it did not fail.
    bool run(const std::function<void()>& work);
    // Shows the report in the viewer; false when nothing was written.
    bool show(const std::optional<WrittenReport>& report);
};

}  // namespace tavrine::reports::office
