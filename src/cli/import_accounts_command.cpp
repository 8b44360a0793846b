// tavrine-bridge import-accounts: imports the bank's account workbook in the account map import
// window, as a person does: choose the office, Enter, the mode, browse to the workbook, Ok.
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "common/Text.h"
#include "cycle/officemap/OfficeChoice.h"

namespace tavrine::cli {
namespace {

namespace ctl = cycle::accountimport::ctl;

// --mode defaults to append, is matched case-insensitively against new and append, and its default
// is shown in the help.
struct ImportAccountsOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string office;
    std::string file;
    std::string mode = "append";
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_option("--office", office, "the mapped office whose workbook it is: its code or its name")->required();
        command.add_option("--file", file, "the bank's workbook (Excel 97-2003, .xls)")->required();
        command.add_option("--mode", mode, "append (add to the account map) or new (replace the whole map, after two questions)")
            ->check(CLI::IsMember({"new", "append"}, CLI::ignore_case))
            ->capture_default_str();
    }
};

int runImportAccounts(const ImportAccountsOptions& options) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        auto window = program.openWindow("faccounts");
        // Refused as well when the office list is disabled, since no office could then be chosen.
        if (!window || window->closed() || !window->control(ctl::kOffice).enabled) return kExitRefused;
        app::StatementRunner sql(program.session().db());
        // The --office text, a code or a name, is resolved against the window's office list with
        // the database's help; no match means the office is not mapped.
        const auto office = cycle::officemap::officeItem(sql, window->control(ctl::kOffice).items, options.office);
        if (!office) {
            std::cout << "The office " << options.office << " is not mapped as a CBS office.\n";
            return kExitRefused;
        }
        // The workbook is planned before the import so that the browse step receives it.
        program.dialogs().planFile(options.file);
        // The mode is compared upper-cased, so new in any case replaces the map; append adds to
        // it.
        const auto outcome = cycle::importThroughWindow(dynamic_cast<cycle::Frmzalkolva&>(*window), *office,
                                                        upperAscii(options.mode) == "NEW");
        const bool imported = outcome == cycle::accountimport::ImportOutcome::Imported;
        // Exit is pressed whatever the outcome, before the result is returned.
        if (!window->closed()) window->click(ctl::kExit);
        return imported ? kExitOk : kExitRefused;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge import-accounts: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand(
    "import-accounts", "imports the bank's account workbook (.xls) for a mapped office into the account map",
    runImportAccounts)};

}  // namespace
}  // namespace tavrine::cli
