/*
 * Window that writes the ledger lines of one account, or of matching reference numbers, as on a
 * date, through writeLedgerReport.
 */
#include "reports/processing/FrmLedger.h"

#include "reports/processing/ProcessingWork.h"

namespace tavrine::reports::processing {

FrmLedger::FrmLedger(app::Session& session, forms::Dialogs& dialogs)
    : ProcessingWindow("FrmLedger", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool", session, dialogs) {
    add(forms::makeControl(ctl::kAccountLabel, forms::ControlKind::Label, "Account No / Beneficiary ID"));
    add(forms::makeControl(ctl::kAccountOrReference, forms::ControlKind::TextBox));
    addChoices("Filter By", {{ctl::kOption1, "Beneficiary ID"}, {ctl::kOption2, "DorvaniPost No."}}, ctl::kOption2);
    addDate(ctl::kFromLabel, "As On", ctl::kFrom, false);
    addButtons();
    control(ctl::kOk).onClick = [this] { ok(); };
}

void FrmLedger::ok() {
    // Option1 (Beneficiary ID) filters by reference; any other choice, including the default
    // Option2, filters by account number.
    const LedgerFilter filter = chosen() == ctl::kOption1 ? LedgerFilter::Reference : LedgerFilter::Account;
    // The text is passed on untrimmed.
    const std::string typed = control(ctl::kAccountOrReference).text;
    runReport([&] { return writeLedgerReport(connected(), session_.programFolder, date(ctl::kFrom), filter, typed); },
              "No Account Number / Beneficiary found");
}

}  // namespace tavrine::reports::processing
