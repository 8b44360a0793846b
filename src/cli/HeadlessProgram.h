#pragma once
// A person at the program without windows: logged in, the main window opened with its start-up
// checks and repairs, questions answered and messages printed by the console dialogs. Window
// commands open their window from here, as its menu entry does, and drive it.
#include <iostream>
#include <memory>
#include <string_view>

#include "app/mainwin/LodgeMain.h"
#include "app/shell/WindowCatalogue.h"
#include "cli/CommandLineDialogs.h"
#include "cli/DialogOptions.h"
#include "cli/LoginOptions.h"
#include "ui/QtShortDateFormat.h"

namespace tavrine::cli {

class ConsoleShell : public app::Shell {
public:
    void showMain(std::unique_ptr<forms::Form> window) override { main_ = std::move(window); }
    void endProgram() override { ended_ = true; }
    bool ending() const override { return ended_; }

private:
    std::unique_ptr<forms::Form> main_;
    bool ended_ = false;
};

class HeadlessProgram {
public:
    // Logs in (throws app::LoginError saying why not).
    HeadlessProgram(const LoginOptions& login, const DialogOptions& answers, const app::WindowCatalogue& windows);

    // Opens the main window, running its start-up; false when the start-up ended the program or
    // ended on its error path.
    bool openMainWindow();
    app::LodgeMain& mainWindow() { return *main_; }
    CommandLineDialogs& dialogs() { return dialogs_; }
    app::Session& session() { return session_; }
    bool ending() const { return shell_.ending(); }

    // The window of a menu entry, created and loaded as the entry opens it; null, after printing
    // why on standard error, when the entry is disabled or its window is not built.
    std::unique_ptr<forms::Form> openWindow(std::string_view menuEntry);

private:
    std::string whyDisabled(const std::string& menuEntry) const;

    app::Session session_;
    CommandLineDialogs dialogs_;
    ConsoleShell shell_;
    const ui::QtShortDateFormat systemLocale_;
    const app::WindowCatalogue& windows_;
    std::unique_ptr<app::LodgeMain> main_;
};

}  // namespace tavrine::cli
