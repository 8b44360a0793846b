// tavrine-bridge report NAME: opens a report window from its menu entry, fills its inputs and
// presses OK, as a person does; prints the report's path (and its text with --show-reports).
#include <algorithm>
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"
#include "cli/ReportCommands.h"

namespace tavrine::cli {

std::vector<ReportEntry>& reportEntries() {
    static std::vector<ReportEntry> all;
    return all;
}

namespace {

struct ReportOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string name;
    bool list = false;
    ReportInputs inputs;

    void declare(CLI::App& command) {
        command.add_option("NAME", name, "the report to write (see --list)")->type_name("NAME");
        command.add_flag("--list", list, "name every report with its menu caption and the inputs it takes");
        command.add_option("--date", inputs.date, "the report's day, dd/mm/yyyy")->type_name("dd/mm/yyyy");
        command.add_option("--from", inputs.from, "first day of the period, dd/mm/yyyy")->type_name("dd/mm/yyyy");
        command.add_option("--to", inputs.to, "last day of the period, dd/mm/yyyy")->type_name("dd/mm/yyyy");
        command.add_option("--fto", inputs.fto, "the FTO number (or the number the window asks for)")->type_name("NUMBER");
        command.add_option("--message", inputs.message, "the message number")->type_name("NUMBER");
        command.add_option("--file", inputs.file, "the upload file number, or All")->type_name("N|All");
        command.add_option("--order", inputs.order, "the window's order or report kind choice")->type_name("WORD");
        // The login is needed for a report, not for the list.
        login.folder.declare(command);
        command.add_option("--user", login.user, "the sibling system's user name to log in as")->type_name("NAME");
        command.add_option("--password", login.password, "that user's password")->type_name("TEXT");
        answers.declare(command);
    }
};

std::string captionOf(std::string_view entry) {
    for (const auto& top : app::mainMenuBar())
        for (const auto& item : top.entries) {
            if (item.name == entry) return item.caption;
            for (const auto& inner : item.entries)
                if (inner.name == entry) return inner.caption;
        }
    return {};
}

int listReports() {
    auto entries = reportEntries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& e : entries)
        std::cout << e.name << "\t" << captionOf(e.menuEntry) << "\t" << (e.inputs.empty() ? "-" : e.inputs) << "\n";
    return kExitOk;
}

int runReport(const ReportOptions& options) {
    if (options.list) return listReports();
    const auto& entries = reportEntries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == options.name; });
    if (found == entries.end()) {
        std::cerr << "tavrine-bridge report: unknown report '" << options.name << "' (see report --list)\n";
        return kExitUsage;
    }
    if (options.login.user.empty()) {
        std::cerr << "tavrine-bridge report: --user NAME and --password TEXT are required\n";
        return kExitUsage;
    }
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        auto window = program.openWindow(found->menuEntry);
        if (!window) return kExitRefused;
        return found->run(*window, program, options.inputs);
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge report: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand("report", "writes a report as its window does (report --list names them)", runReport)};

}  // namespace
}  // namespace tavrine::cli
