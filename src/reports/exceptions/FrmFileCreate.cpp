#include "reports/exceptions/FrmFileCreate.h"

namespace tavrine::reports::exceptions {

FrmFileCreate::FrmFileCreate(app::Session& session, forms::Dialogs& dialogs)
    : PeriodWindow("FrmFileCreate", "FTO's Processed in Post Ofices", session, dialogs) {
    control(ctl::kOk).onClick = [this] {
        runReport([this] { return writeProcessedFtos(connected(), session_.programFolder, from(), to(), ordering()); });
    };
}

}  // namespace tavrine::reports::exceptions
