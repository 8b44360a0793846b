// The FTO status reports of `tavrine-bridge report`: the search value goes into the window's
// text box and View is pressed; the window closes once its report is written and shown.
#include "cli/ReportCommands.h"
#include "reports/ftostatus/FtoStatusWindows.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::ftostatus::ctl;

int view(forms::Form& window, const std::string& value) {
    window.edit(ctl::kSearchValue, value);
    window.click(ctl::kView);
    return window.closed() ? kExitOk : kExitRefused;
}

ReportEntry byFto(std::string name, std::string menuEntry) {
    return {std::move(name), std::move(menuEntry), "--fto",
            [](forms::Form& window, HeadlessProgram&, const ReportInputs& inputs) { return view(window, inputs.fto); }};
}

RegisterReport ftoNumber{byFto("fto-status", "FTONo")};
RegisterReport messageNumber{{"message-status", "MsgNo", "--message",
                              [](forms::Form& window, HeadlessProgram&, const ReportInputs& inputs) {
                                  return view(window, inputs.message);
                              }}};
RegisterReport statementNumber{byFto("statement-status", "FTOBank")};
RegisterReport pfmsStatementNumber{byFto("pfms-statement-status", "TrackPFMS")};

}  // namespace
}  // namespace tavrine::cli
