#include "reports/exceptions/FrmPFMS.h"

namespace tavrine::reports::exceptions {

FrmPFMS::FrmPFMS(app::Session& session, forms::Dialogs& dialogs)
    : PeriodWindow("FrmPFMS", "PFMS FTO Details", session, dialogs) {
    control(ctl::kOk).onClick = [this] {
        runReport([this] { return writePfmsDetails(connected(), session_.programFolder, from(), to(), ordering()); });
    };
}

}  // namespace tavrine::reports::exceptions
