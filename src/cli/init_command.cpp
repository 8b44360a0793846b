// tavrine-bridge init: what an installer leaves in a program folder, for scripted set-ups: the
// empty settings store (the settings window then opens at the first start); with --server and
// --sa-password also the settings window's Save, which provisions the server and writes the row.
#include <iostream>

#include "app/settings/LocalStore.h"
#include "app/settings/ServerDet.h"
#include "app/settings/SettingsStore.h"
#include "cli/CommandLineDialogs.h"
#include "cli/DialogOptions.h"
#include "cli/HeadlessProgram.h"
#include "cli/LoginOptions.h"

namespace tavrine::cli {
namespace {

struct InitOptions {
    FolderOption folder;
    std::string server;
    std::string saPassword;
    DialogOptions answers;
    void declare(CLI::App& command) {
        folder.declare(command);
        auto* serverOption =
            command.add_option("--server", server, "then save this server name (host, host,port or (embedded))")
                ->type_name("NAME");
        auto* passwordOption = command.add_option("--sa-password", saPassword, "the server's sa password, saved with --server")
                                   ->type_name("TEXT");
        serverOption->needs(passwordOption);
        passwordOption->needs(serverOption);
        answers.declare(command);
    }
};

// The settings window's Save with the given values, as a person types them; true when the
// server accepted them and the row was written.
bool saveSettings(const std::filesystem::path& folder, const InitOptions& options) {
    app::Session session;
    session.programFolder = folder;
    CommandLineDialogs dialogs(std::cout, std::cin);
    options.answers.apply(dialogs);
    ConsoleShell shell;
    app::ServerDet window(session, dialogs, shell);
    window.load();
    window.type(app::settings::ctl::kServer, options.server);
    window.type(app::settings::ctl::kPassword, options.saPassword);
    window.click(app::settings::ctl::kSave);
    session.closeConnection();
    const auto row = app::readSettingsRow(folder);
    return !dialogs.errorShown() && row && app::isSetUp(*row);
}

int runInit(const InitOptions& options) {
    const std::filesystem::path folder = options.folder.path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path store = app::LocalStore::pathIn(folder);
    const bool existed = std::filesystem::exists(store);
    app::createSettingsStore(folder);
    std::cout << (existed ? "Settings store kept: " : "Settings store created: ") << store.string() << "\n";
    if (options.server.empty()) {
        std::cout << "The settings window opens at the program's first start in " << folder.string() << ".\n";
        return kExitOk;
    }
    if (!saveSettings(folder, options)) {
        std::cerr << "tavrine-bridge init: the settings were not saved (see the messages above)\n";
        return kExitRefused;
    }
    std::cout << "Settings saved: server " << options.server << ".\n";
    return kExitOk;
}

RegisterCommand reg{optionsCommand("init",
                                   "prepares a program folder as an installer does: the empty settings store, and "
                                   "with --server the settings window's Save",
                                   runInit)};

}  // namespace
}  // namespace tavrine::cli
