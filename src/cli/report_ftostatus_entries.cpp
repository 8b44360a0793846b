// The FTO status reports of `tavrine-bridge report`: the search value goes into the window's
// text box and View is pressed; the window closes once its report is written and shown. A value
// that matches no FTO gives a report without lines, and the command says so.
#include <iostream>

#include "app/shell/Connect.h"
#include "cli/ReportCommands.h"
#include "common/Text.h"
#include "reports/ftostatus/FtoStatusStatements.h"
#include "reports/ftostatus/FtoStatusWindows.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::ftostatus::ctl;
using reports::ftostatus::Search;

// Whether the report's search finds an FTO (true when that cannot be told). The window opens the
// shared connection only when View is pressed; the check opens it as the window does.
bool findsAnFto(HeadlessProgram& program, Search search, const std::string& value) {
    try {
        app::ConnectMaster(program.session());
        auto headers = program.session().db().query(reports::ftostatus::headerQuery(search, trimmed(value)));
        return headers->next();
    } catch (const std::exception&) {
        return true;  // the window reports the failure itself
    }
}

int view(forms::Form& window, HeadlessProgram& program, Search search, const std::string& option,
         const std::string& value) {
    const bool found = findsAnFto(program, search, value);
    window.edit(ctl::kSearchValue, value);
    window.click(ctl::kView);
    if (!window.closed()) return kExitRefused;
    if (!found) std::cerr << "tavrine-bridge report: no FTO matches " << option << " '" << value << "': the report lists nothing\n";
    return kExitOk;
}

ReportEntry entry(std::string name, std::string menuEntry, Search search, std::string option) {
    return {std::move(name), std::move(menuEntry), option,
            [search, option](forms::Form& window, HeadlessProgram& program, const ReportInputs& given) {
                return view(window, program, search, option, option == "--message" ? given.message : given.fto);
            }};
}

RegisterReport ftoNumber{entry("fto-status", "FTONo", Search::FtoNumber, "--fto")};
RegisterReport messageNumber{entry("message-status", "MsgNo", Search::MessageSerial, "--message")};
RegisterReport statementNumber{entry("statement-status", "FTOBank", Search::PartOfNumber, "--fto")};
RegisterReport pfmsStatementNumber{entry("pfms-statement-status", "TrackPFMS", Search::PartOfNumber, "--fto")};

}  // namespace
}  // namespace tavrine::cli
