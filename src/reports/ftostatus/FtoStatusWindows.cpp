/*
 * Four FTO status windows share one base, which holds an instruction label, a search box, a View
 * button and an Exit button. View trims the search value and refuses a blank one. Otherwise,
 * inside app::runHandler, it connects the session to the window's own statement runner and writes
 * the report with the window's layout and today's date. Only when that run succeeds is the report
 * path stored in the session, shown and the window closed. The four subclasses differ only in
 * window name, caption, instruction text and the layout passed to the base.
 */
#include "reports/ftostatus/FtoStatusWindows.h"

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/shell/Support.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/ftostatus/FtoStatusWork.h"

namespace tavrine::reports::ftostatus {
namespace {

using forms::ControlKind;

// The same caption is used by the serial-number window and both statement-number windows.
const std::string kSerialCaption = "Tracking of FTO Status by Serial Number";
// This instruction is shared by FrmPFMSStatus and e_FrmPFMSStatus, which differ only in their
// layout.
const std::string kStatementInstruction =
    "Enter the Number as shown in the BankStatement ie. if it shown as \"DBT LPGASST N041621383790\" you have to "
    "enter here \"N041621383790\" only";

}  // namespace

// The click handlers capture this, so View and Exit call back into this same window object for as
// long as its controls exist.
FtoStatusWindow::FtoStatusWindow(std::string windowName, std::string windowCaption, std::string instruction,
                                 FtoStatusLayout layout, app::Session& session, forms::Dialogs& dialogs)
    : Form(std::move(windowName), std::move(windowCaption), dialogs), layout_(std::move(layout)), session_(session) {
    add(forms::makeControl(ctl::kInstruction, ControlKind::Label, std::move(instruction)));
    add(forms::makeControl(ctl::kSearchValue, ControlKind::TextBox));
    add(forms::makeControl(ctl::kView, ControlKind::Button, "&View"));
    add(forms::makeControl(ctl::kExit, ControlKind::Button, "Exit"));
    control(ctl::kView).onClick = [this] { view(); };
    control(ctl::kExit).onClick = [this] { close(); };
}

// Runs the whole report for the current search value; the blank check comes before any connection,
// so an empty box never reaches the server.
void FtoStatusWindow::view() {
    const std::string value = trimmed(control(ctl::kSearchValue).text);
    // The value is trimmed first, so a box holding only spaces counts as blank. It gets the
    // message, focus returns to the box, and the window stays open.
    if (value.empty()) {
        dialogs().info(kBlankValueMessage, app::kDataTransferTitle);
        setFocus(ctl::kSearchValue);
        return;
    }
    // Handler failures are reported with this window's runner, a hint naming the support mailbox
    // and the Exit control, as app::runHandler takes them.
    const app::ErrorPath path{.statements = &sql_, .hint = "Contact " + std::string(app::kSupportMailbox),
                              .exitButton = ctl::kExit};
    std::filesystem::path report;
    // The lambda captures by reference, so report is set only if writeFtoStatusReport returns
    // inside the handler.
    const bool written = app::runHandler(*this, path, [&] {
        sql_.forgetLast();
        app::connectShared(session_, sql_);
        report = writeFtoStatusReport(sql_, session_.programFolder, layout_, value, localDate(dialogs().now()));
    });
    // On failure nothing is stored in the session and the window stays open for another try.
    if (!written) return;
    // The session's current report is updated before the viewer opens, then the window closes.
    session_.currentReport = report;
    dialogs().showReport(report);
    close();
}

// Searches with the layout from byFtoNumber(); the instruction text holds two sample values as
// plain text.
FrmFTOStatusF::FrmFTOStatusF(app::Session& session, forms::Dialogs& dialogs)
    : FtoStatusWindow("FrmFTOStatusF", "Tracking of FTO Status by FTO Number ",
                      "Enter the FTO Number\nSign_MP1726006_260713FTO_140850_p2w.xml\n"
                      "Sign_MP1737007_050214FTO_677972_050214_060214_p2w.",
                      byFtoNumber(), session, dialogs) {}

// Searches with the layout from byMessageSerial().
FrmFTOStatus::FrmFTOStatus(app::Session& session, forms::Dialogs& dialogs)
    : FtoStatusWindow("FrmFTOStatus", kSerialCaption, "Enter the Serial Number shown in the DorvaniPost-> Kolva Report",
                      byMessageSerial(), session, dialogs) {}

// Searches with the layout from byStatementNumber().
FrmPFMSStatus::FrmPFMSStatus(app::Session& session, forms::Dialogs& dialogs)
    : FtoStatusWindow("FrmPFMSStatus", kSerialCaption, kStatementInstruction, byStatementNumber(), session, dialogs) {}

// Searches with the layout from byPfmsStatementNumber(); only this layout differs from
// FrmPFMSStatus.
e_FrmPFMSStatus::e_FrmPFMSStatus(app::Session& session, forms::Dialogs& dialogs)
    : FtoStatusWindow("e_FrmPFMSStatus", kSerialCaption, kStatementInstruction, byPfmsStatementNumber(), session,
                      dialogs) {}

}  // namespace tavrine::reports::ftostatus
