// The desktop program: the login window first, then the main window it opens.
#include <QApplication>
#include <QStandardPaths>
#include <filesystem>
#include <iostream>

#include "app/login/Loginfrm.h"
#include "app/shell/Session.h"
#include "app/mainwin/ShortDateFormat.h"
#include "cli/Command.h"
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

int runGui(const std::vector<std::string>& args) {
    static int argc = 1;
    static char programName[] = "tavrine-bridge";
    static char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrine-bridge"));
    app::installShortDateFormat(std::make_shared<ui::QtShortDateFormat>());

    app::Session session;
    session.programFolder = option(args, "--folder");
    if (session.programFolder.empty()) session.programFolder = defaultProgramFolder();
    std::filesystem::create_directories(session.programFolder);
    session.programFolder = std::filesystem::absolute(session.programFolder);

    ui::QtDialogs dialogs;
    dialogs.programFolder = session.programFolder;
    ui::QtShell shell;
    app::Loginfrm login(session, dialogs, shell);
    ui::FormView::run(login);
    if (ui::programEnding() || !shell.mainForm()) return 0;
    return QApplication::exec();
}

RegisterCommand reg{{"gui", "the desktop program, starting at the login window (the default command)",
                     "gui [--folder DIR]   (also: tavrine-bridge [--folder DIR])", runGui}};

}  // namespace
}  // namespace tavrine::cli
