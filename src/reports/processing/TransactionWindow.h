#pragma once
// What the day and the period transaction windows share: the report kind (processed, rejected or
// both), none chosen at start, and OK refusing to run without one.
#include <optional>

#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

namespace ctl {
inline constexpr const char* kDetail = "OptDetail";
inline constexpr const char* kSummary = "OptSummary";
inline constexpr const char* kBoth = "OptBoth";
}  // namespace ctl

inline constexpr const char* kChooseKindMessage = "Select the report: Processed, Rejected or Both.";

class TransactionWindow : public ProcessingWindow {
protected:
    using ProcessingWindow::ProcessingWindow;

    void addKinds();
    std::optional<TransactionKind> kind() const;
    // The chosen kind; none, after saying so, when no kind is chosen (the window stays open).
    std::optional<TransactionKind> requireKind();
};

}  // namespace tavrine::reports::processing
