#include "reports/exceptions/FrmJunk.h"

#include "app/shell/HandlerErrors.h"
#include "reports/exceptions/OfficeDirectory.h"

namespace tavrine::reports::exceptions {

FrmJunk::FrmJunk(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmJunk", "Missing entries in Dorvanipost after Processing", session, dialogs) {
    addDate(ctl::kFromLabel, "FTO Processed Date", ctl::kFrom);
    addChoices("Order By", {{ctl::kOption1, "Officewise"}, {ctl::kOption2, "FTOwise"}}, ctl::kOption2);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmJunk::ok() {
    const MissingBy by = chosen() == ctl::kOption1 ? MissingBy::Office : MissingBy::Fto;
    // A failure shows its description alone; the window stays open.
    const app::ErrorPath path{};
    const bool done = app::runHandler(*this, path, [&] {
        LocalOfficeDirectory offices(session_.programFolder);
        const WrittenReport report = writeMissingPostings(connected(), session_.programFolder, date(ctl::kFrom), by, offices);
        session_.currentReport = report.path;
        dialogs().showReport(report.path);
    });
    if (done) close();
}

}  // namespace tavrine::reports::exceptions
