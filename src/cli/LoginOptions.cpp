#include "cli/LoginOptions.h"

#include <cstdlib>

#include "app/login/HeadlessLogin.h"

namespace tavrine::cli {

void FolderOption::declare(CLI::App& command) {
    command.add_option("--folder", folder, "program folder (default: ~/.local/share/tavrine-bridge)")->type_name("DIR");
}

std::filesystem::path FolderOption::path() const {
    if (!folder.empty()) return std::filesystem::absolute(folder);
    // The same folder the desktop program uses by default.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tavrine-bridge";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "tavrine-bridge";
}

void LoginOptions::declare(CLI::App& command) {
    folder.declare(command);
    command.add_option("--user", user, "the sibling system's user name to log in as")->type_name("NAME")->required();
    command.add_option("--password", password, "that user's password")->type_name("TEXT")->required();
}

app::Session LoginOptions::logIn() const { return app::loginHeadless(folder.path(), user, password); }

}  // namespace tavrine::cli
