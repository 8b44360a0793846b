#pragma once
// The program's main window, opened by a successful login: the menu bar through which every
// operator window opens, the start-up checks and repairs it runs as it opens, and Exit.
#include <string>
#include <string_view>

#include "app/settings/ServerProvisioning.h"
#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "app/shell/WindowCatalogue.h"
#include "app/mainwin/ShortDateFormat.h"
#include "app/mainwin/StartupChecks.h"
#include "forms/Form.h"

namespace tavrine::app {

inline const std::string kMainWindowCaption = "Tool for Creation of DAZAV data for Kolva Payment-De-Centralised";

class LodgeMain : public forms::Form {
public:
    LodgeMain(Session& session, forms::Dialogs& dialogs, Shell& shell,
              ServerProvisioning provisioning = databaseProvisioning(),
              const ShortDateFormatSource& dateFormat = systemShortDateFormat(),
              const WindowCatalogue& windows = WindowCatalogue::none());

    Session& session() { return session_; }
    Shell& shell() { return shell_; }
    const WindowCatalogue& windows() const { return windows_; }
    // How the start-up checks and repairs ended when the window opened.
    StartupOutcome startupOutcome() const { return startupOutcome_; }
    // Opens the window of a menu entry, as a click on the entry does.
    void open(std::string_view entryName);

private:
    void startUp();
    void exitProgram();
    bool showSettings();
    MainWindowServices services();

    Session& session_;
    Shell& shell_;
    ServerProvisioning provisioning_;
    const ShortDateFormatSource& dateFormat_;
    const WindowCatalogue& windows_;
    StartupOutcome startupOutcome_ = StartupOutcome::Ready;
};

}  // namespace tavrine::app
