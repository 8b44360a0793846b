#pragma once
// "IncompletelyProcessedFTO's": processed FTOs whose lines do not all carry a status, and the
// stamp check of the others, written encoded into Nottransmite.txt.
#include <string>

#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

std::string discrepancyMessage();
inline const std::string kRunDiagnosticMessage =
    "Kindly run the Diagnostic Option under Tool menu to clear this issue.....";

class FrmIncomplete : public processing::ProcessingWindow {
public:
    FrmIncomplete(app::Session& session, forms::Dialogs& dialogs);

private:
    void ok();
};

}  // namespace tavrine::reports::exceptions
