#include "reports/exceptions/FrmIncomplete.h"

#include "app/shell/Support.h"

namespace tavrine::reports::exceptions {

std::string discrepancyMessage() {
    return "There are some Critical Discrpancies. Send this c:\\Nottransmite.txt file to " +
           std::string(app::kSupportMailbox) + " for solution.....";
}

FrmIncomplete::FrmIncomplete(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmIncomplete", "Report for Incomplete FTO'S", session, dialogs) {
    addDate(ctl::kFromLabel, "As On", ctl::kFrom, false);
    addChoices("Order By",
               {{ctl::kOption1, "Recd Datewise"}, {ctl::kOption2, "FTOwise"}, {ctl::kOption3, "Processed Datewise"}},
               ctl::kOption2);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmIncomplete::ok() {
    runReport([this] {
        const IncompleteOutcome outcome =
            writeIncompleteReport(connected(), session_.programFolder, date(ctl::kFrom), receivedOrdering(chosen()));
        if (outcome.discrepancyFound) dialogs().info(discrepancyMessage(), "");
        if (outcome.incompleteFound) dialogs().info(kRunDiagnosticMessage, "");
        return outcome.report;
    });
}

}  // namespace tavrine::reports::exceptions
