// tavrine-bridge compare-websites: imports the money-order service's CSV list and the scheme
// website's workbook in the website comparison window, as a person does (browse, OK, browse, Ok),
// then presses Report; the report's path is printed as the viewer would show it.
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"
#include "reports/websites/e_Frmzalkolva.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::websites::ctl;

struct CompareWebsitesOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string csv;
    std::string xls;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_option("--csv", csv, "the zAL website's list of pending FTOs (NotProcessedFiles.csv)")->required();
        command.add_option("--xls", xls, "the KOLVA website's list of pending FTOs (Excel 97-2003, .xls)")->required();
    }
};

// Browses to `file` and presses the row's import button; true when the window moved on to the
// next step (it disables the import button once the list is imported).
bool importList(forms::Form& window, HeadlessProgram& program, const std::string& file, const char* browse,
                const char* import) {
    program.dialogs().planFile(file);
    window.click(browse);
    window.click(import);
    return !window.control(import).enabled;
}

int runCompareWebsites(const CompareWebsitesOptions& options) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        auto window = program.openWindow("pkolva");
        if (!window || window->closed()) return kExitRefused;
        if (!importList(*window, program, options.csv, ctl::kCsvBrowse, ctl::kCsvImport) ||
            !importList(*window, program, options.xls, ctl::kXlsBrowse, ctl::kXlsImport))
            return kExitRefused;
        program.session().currentReport.clear();
        window->click(ctl::kReport);
        const auto report = program.session().currentReport;
        if (!window->closed()) window->click(ctl::kExit);
        return report.empty() ? kExitRefused : kExitOk;  // the dialogs printed the report's path
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge compare-websites: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand("compare-websites",
                                   "imports the zAL (CSV) and KOLVA (.xls) lists of pending FTOs and writes the "
                                   "comparison with the FTOs received",
                                   runCompareWebsites)};

}  // namespace
}  // namespace tavrine::cli
