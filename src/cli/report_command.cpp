// tavrine-bridge report NAME: opens a report window from its menu entry, fills its inputs and
// presses OK, as a person does; prints the report's path (and its text with --show-reports).
// Each report is a subcommand of its own, so that `report NAME --help` shows the inputs it takes.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "app/login/HeadlessLogin.h"
#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"
#include "cli/DayEndCommands.h"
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
    ReportInputs inputs;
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

// The options a report's inputs text names ("--date --order processed|rejected|both"), each
// with the word after it as its value's name.
void declareInputs(CLI::App& command, const std::string& inputs, ReportInputs& values) {
    struct Input {
        const char* name;
        std::string ReportInputs::*value;
        const char* description;
        const char* valueName;
    };
    static const Input kInputs[] = {
        {"--date", &ReportInputs::date, "the report's day", nullptr},
        {"--from", &ReportInputs::from, "first day of the period", nullptr},
        {"--to", &ReportInputs::to, "last day of the period", nullptr},
        {"--fto", &ReportInputs::fto, "the FTO number (or the number the window asks for)", "NUMBER"},
        {"--message", &ReportInputs::message, "the message number", "NUMBER"},
        {"--file", &ReportInputs::file, "the upload file number, or All", "N|All"},
        {"--order", &ReportInputs::order, "the window's order or report kind choice", "WORD"},
        {"--office", &ReportInputs::office, "the branch office, as the window lists it", "NAME"},
        {"--table", &ReportInputs::table, "the table of the NIC database", "NAME"},
        {"--year", &ReportInputs::year, "the year the financial year starts in (1 April)", "YYYY"},
    };
    std::istringstream words(inputs);
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "--repair") {
            command.add_flag("--repair", values.repair, "also make the change the window makes after its report");
            continue;
        }
        const auto input = std::find_if(std::begin(kInputs), std::end(kInputs),
                                        [&](const Input& known) { return tokens[i] == known.name; });
        if (input == std::end(kInputs)) continue;
        CLI::Option* option = command.add_option(input->name, values.*(input->value), input->description);
        if (!input->valueName) option->check(dayFirstDate());  // a day, refused before logging in
        if (i + 1 < tokens.size() && !tokens[i + 1].starts_with("--")) option->type_name(tokens[i + 1]);
        else if (input->valueName) option->type_name(input->valueName);
    }
}

int listReports() {
    auto entries = reportEntries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& e : entries)
        std::cout << e.name << "\t" << captionOf(e.menuEntry) << "\t" << (e.inputs.empty() ? "-" : e.inputs) << "\n";
    return kExitOk;
}

int runReport(const ReportEntry& entry, const ReportOptions& options) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        const int shownBefore = program.dialogs().shown();
        auto window = program.openWindow(entry.menuEntry);
        if (!window) return kExitRefused;
        const int status = entry.run(*window, program, options.inputs);
        if (status == kExitRefused && program.dialogs().shown() == shownBefore)
            std::cerr << "tavrine-bridge report: the window stopped without a message; no report was written\n";
        return status;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge report: " << e.what() << "\n";
        return kExitRefused;
    }
}

CommandRun declareReports(CLI::App& command) {
    auto list = std::make_shared<bool>(false);
    command.add_flag("--list", *list, "name every report with its menu caption and the inputs it takes");
    command.require_subcommand(0, 1);
    auto entries = reportEntries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    auto runs = std::make_shared<std::map<std::string, CommandRun>>();
    for (const auto& entry : entries) {
        CLI::App* sub = command.add_subcommand(entry.name, "the report of \"" + captionOf(entry.menuEntry) + "\"");
        auto options = std::make_shared<ReportOptions>();
        options->login.declare(*sub);
        declareInputs(*sub, entry.inputs, options->inputs);
        options->answers.declare(*sub);
        (*runs)[entry.name] = [entry, options] { return runReport(entry, *options); };
    }
    return [&command, list, runs] {
        if (*list) return listReports();
        for (const CLI::App* chosen : command.get_subcommands()) return runs->at(chosen->get_name())();
        std::cerr << "tavrine-bridge report: name a report (report --list names them)\n\n" << command.help();
        return kExitUsage;
    };
}

RegisterCommand reg{{"report", "writes a report as its window does (report --list names them)", declareReports}};

}  // namespace
}  // namespace tavrine::cli
