// tavrine-bridge demo: builds a ready demo world in a program folder; with --ready also maps its
// offices and imports the bank's account workbook through the windows, ready for extraction.
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "app/login/HeadlessLogin.h"
#include "app/mainwin/ShortDateFormat.h"
#include "catalogue/ProgramWindows.h"
#include "cli/Command.h"
#include "cli/HeadlessProgram.h"
#include "cli/ShellWords.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/officemap/FrmMapped.h"
#include "cycle/officemap/OfficeChoice.h"
#include "sibling/DemoWorld.h"

namespace tavrine::cli {
namespace {

// The generator's own options are filled straight from the command line; the folder is kept apart
// and copied into them in runDemo. --lines must be a whole number of at least 1, and --seed one of
// at least 0.
struct DemoCommandOptions {
    sibling::DemoOptions demo;
    std::string folder;
    bool ready = false;
    void declare(CLI::App& command) {
        command.add_option("--folder", folder, "program folder to build the world in")->type_name("DIR")->required();
        command.add_option("--lines", demo.lines, "payment lines of today's FTOs")->type_name("N")->check(wholeNumber(1));
        command.add_option("--seed", demo.seed, "seed of the generator (the same seed builds the same world)")
            ->type_name("S")
            ->check(wholeNumber(0));
        command.add_flag("--replace", demo.replace, "replace a world already in the folder");
        command.add_flag("--ready", ready,
                         "then map every office (head office first) and import the bank's account workbook "
                         "through the windows, as a person would, leaving the world ready for extraction");
    }
};

// Maps every office in the office mapping window, in list order (the head office first).
bool mapEveryOffice(HeadlessProgram& program, const sibling::DemoSummary& s) {
    auto window = program.openWindow("cbsoffice");
    if (!window || window->closed()) return false;
    // A reference dynamic_cast throws std::bad_cast if the catalogue's "cbsoffice" window is not
    // an FrmMapped.
    auto& mapping = dynamic_cast<cycle::FrmMapped&>(*window);
    // Offices are mapped in the summary's order, and the first refusal stops the loop; offices
    // already mapped stay mapped.
    for (const auto& office : s.offices) {
        if (!cycle::officemap::mapThroughWindow(mapping, office.name, office.solId)) return false;
        std::printf("  mapped %s %s to SOL ID %s\n", office.code.c_str(), office.name.c_str(), office.solId.c_str());
    }
    // Exit is pressed only when the window is still open, since a mapping step may already have
    // closed it.
    if (!window->closed()) window->click(cycle::officemap::ctl::kExit);
    return true;
}

// Imports the bank's workbooks one after another, each for the office whose accounts it lists:
// the first with mode New, the rest appended to the map.
bool importWorkbooks(HeadlessProgram& program, const sibling::DemoSummary& s) {
    // Only the first workbook replaces the map; the flag clears after a successful import, so
    // every later workbook is appended.
    bool first = true;
    for (const sibling::AccountWorkbookFile& workbook : s.accountWorkbooks) {
        // Each workbook gets a freshly opened import window.
        auto window = program.openWindow("faccounts");
        if (!window || window->closed()) return false;
        // The workbook's path is planned before the import, so the browse step inside the window
        // receives this file.
        program.dialogs().planFile(workbook.file);
        const auto outcome =
            cycle::importThroughWindow(dynamic_cast<cycle::Frmzalkolva&>(*window), workbook.office, first);
        // The window is closed before the outcome is checked, so a failed import also leaves no
        // window open.
        if (!window->closed()) window->click(cycle::accountimport::ctl::kExit);
        if (outcome != cycle::accountimport::ImportOutcome::Imported) return false;
        std::printf("  imported %s (%zu lines) for %s\n", workbook.file.filename().string().c_str(), workbook.rows,
                    workbook.office.c_str());
        first = false;
    }
    return true;
}

// The session logs in as the world's own person with the default dialog answers; a LoginError is
// not caught here and reaches runDemo.
bool makeReady(const sibling::DemoSummary& s) {
    LoginOptions login;
    login.folder.folder = s.folder.string();
    login.user = s.person;
    login.password = s.password;
    const app::WindowCatalogue windows = catalogue::programWindows();
    HeadlessProgram program(login, DialogOptions{}, windows);
    if (!program.openMainWindow()) return false;
    // The && means workbooks are imported only after every office has been mapped.
    return mapEveryOffice(program, s) && importWorkbooks(program, s);
}

// The commands that work from where this program lies (the build tree or the installed package),
// in the day-month-year locale the main window requires.
void printStartCommands(const sibling::DemoSummary& s) {
    // The LC_ALL prefix gives the printed commands the day-month-year date format that the main
    // window needs.
    const std::string program = "LC_ALL=en_GB.UTF-8 " + shellWord(thisProgram());
    const std::string folder = shellWord(s.folder.string());
    std::printf("Start the desktop program with:\n  %s --folder %s\n", program.c_str(), folder.c_str());
    std::printf("or, without a display, open its main window headless with:\n  %s main --folder %s --user %s "
                "--password %s --exit\n",
                program.c_str(), folder.c_str(), shellWord(s.person).c_str(), shellWord(s.password).c_str());
}

int runDemo(const DemoCommandOptions& options) {
    // The locale is checked before anything is built, so a refused --ready leaves the folder
    // untouched.
    if (options.ready) {
        // --ready opens the main window, which refuses any other date format: refuse before building.
        const std::string format = ui::QtShortDateFormat().shortDateFormat();
        if (!app::isDayMonthYear(format)) {
            std::fprintf(stderr,
                         "tavrine-bridge demo: --ready needs a day-month-year date format, and this locale's is "
                         "\"%s\"; run it as LC_ALL=en_GB.UTF-8 tavrine-bridge demo ...\n",
                         format.c_str());
            return kExitRefused;
        }
    }
    sibling::DemoOptions demo = options.demo;
    demo.folder = options.folder;
    const sibling::DemoSummary s = sibling::buildDemoWorld(demo);
    std::printf("Demo world ready in %s (%.1f s)\n", s.folder.string().c_str(), s.seconds);
    std::printf("  server:   %s (sa password %s)\n", s.serverName.c_str(), s.saPassword.c_str());
    std::printf("  FTOs:     %zu with %zu lines; %zu accounts in the bank's account map\n", s.ftos, s.lines,
                s.mappedAccounts);
    std::printf("  offices (code, name, SOL ID), the head office first:\n");
    for (const auto& office : s.offices)
        std::printf("    %-10s %-20s %s\n", office.code.c_str(), office.name.c_str(), office.solId.c_str());
    for (const auto& workbook : s.accountWorkbooks)
        std::printf("  the bank's account workbook: %s\n", workbook.file.string().c_str());
    std::printf("  log in as: %s\n  password:  %s\n", s.person.c_str(), s.password.c_str());
    if (options.ready) {
        std::printf("Mapping the offices and importing the account workbook:\n");
        try {
            // A failure here comes after the world has been built, so the world stays in the
            // folder, only not ready.
            if (!makeReady(s)) {
                std::fprintf(stderr, "tavrine-bridge demo: the world could not be made ready (see the messages above)\n");
                return kExitRefused;
            }
        } catch (const app::LoginError& e) {
            std::fprintf(stderr, "tavrine-bridge demo: %s\n", e.what());
            return kExitRefused;
        }
        std::printf("Offices mapped and accounts imported: the world is ready for extraction.\n");
    }
    // The start commands are printed with or without --ready.
    printStartCommands(s);
    return kExitOk;
}

RegisterCommand reg{optionsCommand(
    "demo", "builds a demo world (embedded server, sibling system, today's FTOs) in a program folder", runDemo)};

}  // namespace
}  // namespace tavrine::cli
