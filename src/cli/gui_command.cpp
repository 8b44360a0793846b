// The desktop program: the login window first, then the main window it opens.
#include <QApplication>
#include <QStandardPaths>
#include <filesystem>

#include "app/login/Loginfrm.h"
#include "app/mainwin/ShortDateFormat.h"
#include "app/settings/LocalStore.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/Session.h"
#include "catalogue/ProgramWindows.h"
#include "cli/FirstWindowProbe.h"
#include "cli/GuiOptions.h"
#include "ui/FormView.h"
#include "ui/ProgramEnd.h"
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "ui/QtShortDateFormat.h"
#include "ui/QtText.h"

namespace tavrine::cli {

namespace {

// The user's data folder for the program, never the current folder: TTUM generation deletes
// every .txt file in the program folder.
std::filesystem::path defaultProgramFolder() {
    return ui::fromQ(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace

void GuiOptions::declare(CLI::App& command) {
    command.add_option("--folder", folder, "program folder (default: ~/.local/share/tavrine-bridge)")->type_name("DIR");
}

int runGui(const GuiOptions& options) {
    static int argc = 1;
    static char programName[] = "tavrine-bridge";
    static char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrine-bridge"));
    app::installShortDateFormat(std::make_shared<ui::QtShortDateFormat>());
    FirstWindowProbe::installIfAsked();

    app::Session session;
    session.programFolder = options.folder.empty() ? defaultProgramFolder() : std::filesystem::path(options.folder);
    std::filesystem::create_directories(session.programFolder);
    session.programFolder = std::filesystem::absolute(session.programFolder);
    // The first start in a folder: the empty settings store an installer leaves, so that the
    // login window finds no settings and opens the settings window.
    if (!std::filesystem::exists(app::LocalStore::pathIn(session.programFolder)))
        app::createSettingsStore(session.programFolder);

    ui::QtDialogs dialogs;
    dialogs.programFolder = session.programFolder;
    ui::QtShell shell;
    const app::WindowCatalogue windows = catalogue::programWindows();
    app::Loginfrm login(session, dialogs, shell, app::databaseProvisioning(), windows);
    ui::FormView::run(login);
    if (ui::programEnding() || !shell.mainForm()) return kExitOk;
    return QApplication::exec();
}

namespace {

RegisterCommand reg{optionsCommand("gui",
                                    "the desktop program, starting at the login window (the settings window at "
                                    "a folder's first start; the default command)",
                                    runGui)};

}  // namespace
}  // namespace tavrine::cli
