// tavrine-bridge login: checks a person's credentials without windows.
#include <cstdlib>
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "cli/Command.h"
#include "cli/LoginOptions.h"

namespace tavrine::cli {

std::filesystem::path programFolderOption(const std::vector<std::string>& args) {
    std::filesystem::path folder = option(args, "--folder");
    if (!folder.empty()) return std::filesystem::absolute(folder);
    // The same folder the desktop program uses by default.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tavrine-bridge";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "tavrine-bridge";
}

app::Session loggedInSession(const std::vector<std::string>& args) {
    std::string user = option(args, "--user");
    if (user.empty()) throw app::LoginError("--user NAME is required");
    if (!flag(args, "--password")) throw app::LoginError("--password TEXT is required");
    return app::loginHeadless(programFolderOption(args), user, option(args, "--password"));
}

namespace {

int runLogin(const std::vector<std::string>& args) {
    try {
        app::Session session = loggedInSession(args);
        std::cout << "Logged in as " << session.currentUser << " on server " << session.serverName << "\n";
        return 0;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge login: " << e.what() << "\n";
        return 1;
    }
}

RegisterCommand reg{{"login", "checks a person's user name and password as the login window does",
                     "login [--folder DIR] --user NAME --password TEXT", runLogin}};

}  // namespace
}  // namespace tavrine::cli
