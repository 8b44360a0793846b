#include "cli/HeadlessProgram.h"

#include "app/mainwin/MainMenu.h"
#include "app/settings/ServerProvisioning.h"

namespace tavrine::cli {

HeadlessProgram::HeadlessProgram(const LoginOptions& login, const DialogOptions& answers,
                                 const app::WindowCatalogue& windows)
    : session_(login.logIn()), dialogs_(std::cout, std::cin), windows_(windows) {
    answers.apply(dialogs_);
}

bool HeadlessProgram::openMainWindow() {
    main_ = std::make_unique<app::LodgeMain>(session_, dialogs_, shell_, app::databaseProvisioning(), systemLocale_,
                                             windows_);
    main_->load();
    if (shell_.ending()) {
        std::cout << "The program ends.\n";
        return false;
    }
    return main_->startupOutcome() == app::StartupOutcome::Ready;
}

std::unique_ptr<forms::Form> HeadlessProgram::openWindow(std::string_view menuEntry) {
    const std::string entry(menuEntry);
    if (!main_->menuReachable(entry)) {
        std::cout << "The menu entry " << entry << " is disabled.\n";
        return nullptr;
    }
    const app::WindowFactory* factory = windows_.find(app::windowOpenedBy(entry));
    if (!factory) {
        std::cout << app::kNotAvailableYet << "\n";
        return nullptr;
    }
    auto window = (*factory)(app::WindowContext{session_, dialogs_, shell_, *main_});
    window->load();
    return window;
}

}  // namespace tavrine::cli
