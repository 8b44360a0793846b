#pragma once
// What the application shell's tests share: a shell that records the main window and the end
// of the program, and a program folder with its settings store.
#include <memory>

#include "app/shell/Session.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/Shell.h"
#include "common/Dates.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/ServerSettings.h"
#include "sql/open/OpenConnection.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::app {

class ScriptedShell : public Shell {
public:
    // Kept, not loaded: the main window's own start-up is tested with the main window.
    void showMain(std::unique_ptr<forms::Form> window) override { mainWindow = std::move(window); }
    void endProgram() override { ended = true; }
    bool ending() const override { return ended; }

    std::unique_ptr<forms::Form> mainWindow;
    bool ended = false;
};

struct ProgramFolder {
    testsupport::TempFolder folder{"tavrine-app"};
    testsupport::ScriptedDialogs dialogs;
    ScriptedShell shell;
    Session session;

    ProgramFolder() { session.programFolder = folder.path(); }

    void storeSettings(const std::string& server, const std::string& password) {
        createSettingsStore(folder.path());
        writeSettingsRow(folder.path(), *encodedSettings(server, password));
    }
};

inline constexpr std::string_view kSaPassword = "Sa#Test1";

// A program folder whose embedded server holds the sibling system's world, with the settings
// row pointing at it.
struct SiblingServerFolder : ProgramFolder {
    explicit SiblingServerFolder(sibling::WorldOptions options = {}, bool withSettings = true) {
        options.today = localToday();
        auto owner = sql::embedded::openAsOwner(folder / "server");
        sibling::createSiblingWorld(*owner, options);
        owner->close();
        setSaPassword(kSaPassword);
        if (withSettings) storeSettings(std::string(sql::kEmbeddedServerName), std::string(kSaPassword));
    }

    void setSaPassword(std::string_view password) {
        sql::embedded::setLoginPassword(folder / "server", "sa", password);
    }
    std::unique_ptr<sql::Connection> owner() { return sql::embedded::openAsOwner(folder / "server"); }
};

}  // namespace tavrine::app
