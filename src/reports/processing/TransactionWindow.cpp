#include "reports/processing/TransactionWindow.h"

#include "app/shell/Titles.h"

namespace tavrine::reports::processing {

void TransactionWindow::addKinds() {
    addChoices("Report For", {{ctl::kDetail, "Processed"}, {ctl::kSummary, "Rejected"}, {ctl::kBoth, "Both"}}, {});
}

std::optional<TransactionKind> TransactionWindow::kind() const {
    const std::string option = chosen();
    if (option == ctl::kDetail) return TransactionKind::Processed;
    if (option == ctl::kSummary) return TransactionKind::Rejected;
    if (option == ctl::kBoth) return TransactionKind::Both;
    return std::nullopt;
}

std::optional<TransactionKind> TransactionWindow::requireKind() {
    const auto chosenKind = kind();
    if (!chosenKind) dialogs().info(kChooseKindMessage, app::kMessageTitle);
    return chosenKind;
}

}  // namespace tavrine::reports::processing
