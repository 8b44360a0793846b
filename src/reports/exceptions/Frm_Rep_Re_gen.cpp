#include "reports/exceptions/Frm_Rep_Re_gen.h"

namespace tavrine::reports::exceptions {

Frm_Rep_Re_gen::Frm_Rep_Re_gen(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("Frm_Rep_Re_gen", "Re-Generated FTO Received Details", session, dialogs) {
    addDate(ctl::kFromLabel, "As On", ctl::kFrom, false);
    addButtons();
    control(ctl::kOk).onClick = [this] {
        runReport([this] { return writeRegeneratedFtos(connected(), session_.programFolder, date(ctl::kFrom)); });
    };
}

}  // namespace tavrine::reports::exceptions
