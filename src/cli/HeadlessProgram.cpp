/*
 * Runs the program without windows. The constructor logs in and plans the command line's answers
 * on the console dialogs. openMainWindow must come before openWindow or whyDisabled, since both
 * dereference main_. A window is created by the catalogue's factory for the menu entry's window,
 * given the session, dialogs, shell and main window, and refusals are explained on standard error.
 */
#include "cli/HeadlessProgram.h"

#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupReports.h"
#include "app/settings/ServerProvisioning.h"
#include "common/Text.h"

namespace tavrine::cli {

HeadlessProgram::HeadlessProgram(const LoginOptions& login, const DialogOptions& answers,
                                 const app::WindowCatalogue& windows)
    : session_(login.logIn()), dialogs_(std::cout, std::cin), windows_(windows) {
    // The answers are planned before the main window loads, so its start-up questions already take
    // them.
    answers.apply(dialogs_);
}

bool HeadlessProgram::openMainWindow() {
    main_ = std::make_unique<app::LodgeMain>(session_, dialogs_, shell_, app::databaseProvisioning(), systemLocale_,
                                             windows_);
    main_->load();
    // The shell's ending flag is checked before the outcome, so a start-up that ended the program
    // returns false whatever outcome it left.
    if (shell_.ending()) {
        std::cout << "The program ends.\n";
        return false;
    }
    return main_->startupOutcome() == app::StartupOutcome::Ready;
}

// What the main window's start-up showed before it disabled the entry.
std::string HeadlessProgram::whyDisabled(const std::string& menuEntry) const {
    // The checks run from the most specific reason to the generic one, and the first report that
    // was shown decides the message.
    if (dialogs_.reportShown(app::kPendingInBridgeReport))
        return "lines of an earlier processing day wait for \"Update Processed Data\" (" +
               std::string(app::kPendingInBridgeReport) + ")";
    if (dialogs_.reportShown(app::kPendingInPostReport))
        return "the FTOs processed here wait to be posted in Dorvani Post (" + std::string(app::kPendingInPostReport) +
               "), so this day's cycle is done; in the demo world, `tavrine-bridge demo --folder DIR --replace` "
               "builds a world with a new day";
    // This blames the office only when another entry is asked for; when the import-accounts entry
    // itself is disabled, it falls through to the generic reason.
    if (!main_->menuReachable(std::string(app::menu::kImportAccounts)) && menuEntry != app::menu::kImportAccounts)
        return "the office is not a head office, or the head office is not mapped yet (Tools -> Mapping CBS Office)";
    return "the main window's start-up disabled it (see its messages above)";
}

std::unique_ptr<forms::Form> HeadlessProgram::openWindow(std::string_view menuEntry) {
    const std::string entry(menuEntry);
    if (!main_->menuReachable(entry)) {
        std::cerr << "The menu entry \"" << trimmed(main_->menu(entry).caption) << "\" (" << entry
                  << ") is disabled: " << whyDisabled(entry) << ".\n";
        return nullptr;
    }
    // A menu entry whose window the catalogue has no factory for gets the "not available yet"
    // message rather than a crash.
    const app::WindowFactory* factory = windows_.find(app::windowOpenedBy(entry));
    if (!factory) {
        std::cerr << "\"" << trimmed(main_->menu(entry).caption) << "\": " << app::kNotAvailableYet << "\n";
        return nullptr;
    }
    auto window = (*factory)(app::WindowContext{session_, dialogs_, shell_, *main_});
    // The window is loaded before it is returned, so the caller drives an already filled window,
    // as after a menu click.
    window->load();
    return window;
}

}  // namespace tavrine::cli
