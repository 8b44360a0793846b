// tavrine-bridge map-office: maps one office to its SOL ID in the office mapping window, as a
// person does: choose the office, Enter, type the SOL ID, Update.
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"
#include "common/Text.h"
#include "cycle/officemap/FrmMapped.h"
#include "cycle/officemap/OfficeChoice.h"

namespace tavrine::cli {
namespace {

namespace ctl = cycle::officemap::ctl;

struct MapOfficeOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string office;
    std::string solId;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_option("--office", office, "the office to map: its code or its name")->required();
        command.add_option("--sol-id", solId, "the 8-digit SOL ID of the office's core-banking branch")->required();
    }
};

int runMapOffice(const MapOfficeOptions& options) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        auto window = program.openWindow("cbsoffice");
        if (!window || window->closed()) return kExitRefused;
        app::StatementRunner sql(program.session().db());
        const auto office = cycle::officemap::officeItem(sql, window->control(ctl::kOffice).items, options.office);
        if (!office) {
            std::cout << "The office " << options.office << " is not offered for mapping.\n";
            return kExitRefused;
        }
        const bool mapped = cycle::officemap::mapThroughWindow(dynamic_cast<cycle::FrmMapped&>(*window), *office, options.solId);
        if (mapped) std::cout << "Office " << *office << " mapped to SOL ID " << trimmed(options.solId) << ".\n";
        window->click(ctl::kExit);
        return mapped ? kExitOk : kExitRefused;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge map-office: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand(
    "map-office", "maps an office to its core-banking SOL ID in the office mapping window (head office first)",
    runMapOffice)};

}  // namespace
}  // namespace tavrine::cli
