// tavrine-bridge main: opens the main window without windows: runs its start-up checks and
// repairs, prints their messages and the reports they write, then the menu entries left
// disabled; with --exit also runs the Exit check.
#include <iostream>
#include <stdexcept>

#include "app/login/HeadlessLogin.h"
#include "app/mainwin/LodgeMain.h"
#include "cli/Command.h"
#include "cli/DialogOptions.h"
#include "cli/LoginOptions.h"
#include "forms/ConsoleDialogs.h"
#include "ui/QtShortDateFormat.h"

namespace tavrine::cli {
namespace {

class ConsoleShell : public app::Shell {
public:
    void showMain(std::unique_ptr<forms::Form> window) override { main_ = std::move(window); }
    void endProgram() override { ended_ = true; }
    bool ending() const override { return ended_; }

private:
    std::unique_ptr<forms::Form> main_;
    bool ended_ = false;
};

void printDisabled(const std::vector<forms::MenuItem>& items, std::string& list) {
    for (const auto& item : items) {
        if (!item.enabled) list += (list.empty() ? "" : ", ") + item.name + " (" + item.caption + ")";
        printDisabled(item.entries, list);
    }
}

int runMainWindow(const std::vector<std::string>& args) {
    try {
        app::Session session = loggedInSession(args);
        forms::ConsoleDialogs dialogs(std::cout, std::cin);
        applyDialogOptions(dialogs, args);
        ConsoleShell shell;
        const ui::QtShortDateFormat systemLocale;
        app::LodgeMain window(session, dialogs, shell, app::databaseProvisioning(), systemLocale);
        window.load();
        if (shell.ending()) {
            std::cout << "The program ends.\n";
            return 1;
        }
        std::string disabled;
        printDisabled(window.menus, disabled);
        std::cout << "Main window open. Disabled menu entries: " << (disabled.empty() ? "none" : disabled) << "\n";
        if (flag(args, "--exit")) window.clickMenu("exit");
        return 0;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge main: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        std::cerr << "tavrine-bridge main: " << e.what() << "\n";
        return 2;
    }
}

RegisterCommand reg{{"main",
                     "opens the main window headless: start-up checks and repairs, pending reports, menu states",
                     std::string("main [--folder DIR] --user NAME --password TEXT [--exit] ") + kDialogOptionsUsage,
                     runMainWindow}};

}  // namespace
}  // namespace tavrine::cli
