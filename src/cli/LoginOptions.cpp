/*
 * Declares the folder and login options on a command and logs in with them. A failed login is
 * rethrown with a hint on how to set the folder up when its store file or settings row is missing;
 * otherwise it is rethrown unchanged.
 */
#include "cli/LoginOptions.h"

#include <cstdlib>

#include "app/login/HeadlessLogin.h"
#include "app/settings/LocalStore.h"
#include "app/settings/SettingsStore.h"

namespace tavrine::cli {

void FolderOption::declare(CLI::App& command) {
    command.add_option("--folder", folder, "program folder (default: ~/.local/share/tavrine-bridge)")->type_name("DIR");
}

std::filesystem::path FolderOption::path() const {
    // A given folder is made absolute against the current directory, so later messages show the
    // full path.
    if (!folder.empty()) return std::filesystem::absolute(folder);
    // The same folder the desktop program uses by default.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tavrine-bridge";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "tavrine-bridge";
}

void LoginOptions::declare(CLI::App& command) {
    folder.declare(command);
    // Both are required, so a missing one fails at parsing with a usage error before any login is
    // tried.
    command.add_option("--user", user, "the sibling system's user name to log in as")->type_name("NAME")->required();
    command.add_option("--password", password, "that user's password")->type_name("TEXT")->required();
}

app::Session LoginOptions::logIn() const {
    const std::filesystem::path where = folder.path();
    try {
        return app::loginHeadless(where, user, password);
    } catch (const app::LoginError& e) {
        // A folder never set up: say how to set it up.
        if (!std::filesystem::exists(app::LocalStore::pathIn(where)))
            throw app::LoginError(std::string(e.what()) + " (`tavrine-bridge init --folder " + where.string() +
                                  "` creates it, as the desktop program's first start does)");
        bool noSettings = false;
        // A failure while reading the settings row is ignored here, so the original login error
        // goes on instead of the reading error.
        try {
            noSettings = !app::readSettingsRow(where);
        } catch (const std::exception&) {
        }
        if (noSettings)
            throw app::LoginError(std::string(e.what()) + " (save the server in the settings window, or run `tavrine-bridge init --folder " +
                                  where.string() + " --server NAME --sa-password TEXT`)");
        // The same LoginError is rethrown when neither hint applies.
        throw;
    }
}

}  // namespace tavrine::cli
