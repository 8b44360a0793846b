// tavrine-bridge main: opens the main window without windows: runs its start-up checks and
// repairs, prints their messages and the reports they write, then the menu entries left
// disabled; with --exit also runs the Exit check.
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "catalogue/ProgramWindows.h"
#include "cli/HeadlessProgram.h"

namespace tavrine::cli {
namespace {

struct MainWindowOptions {
    LoginOptions login;
    DialogOptions answers;
    bool exit = false;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_flag("--exit", exit, "then choose Exit, which warns of unprocessed transactions");
    }
};

void listDisabled(const std::vector<forms::MenuItem>& items, std::string& list) {
    for (const auto& item : items) {
        if (!item.enabled) list += (list.empty() ? "" : ", ") + item.name + " (" + item.caption + ")";
        listDisabled(item.entries, list);
    }
}

int runMainWindow(const MainWindowOptions& options) {
    try {
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.login, options.answers, windows);
        if (!program.openMainWindow()) return kExitRefused;
        std::string disabled;
        listDisabled(program.mainWindow().menus, disabled);
        std::cout << "Main window open. Disabled menu entries: " << (disabled.empty() ? "none" : disabled) << "\n";
        if (options.exit) program.mainWindow().clickMenu("exit");
        return kExitOk;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge main: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand(
    "main", "opens the main window headless: start-up checks and repairs, pending reports, menu states", runMainWindow)};

}  // namespace
}  // namespace tavrine::cli
