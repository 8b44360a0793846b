// tavrine-bridge login: checks a person's credentials without windows.
#include <iostream>

#include "app/login/HeadlessLogin.h"
#include "cli/LoginOptions.h"

namespace tavrine::cli {
namespace {

// logIn throws LoginError on refusal, and its message goes to standard error with kExitRefused. On
// success the user and server are read back from the returned session.
int runLogin(const LoginOptions& options) {
    try {
        // The session is used only for these two fields; no window is opened.
        app::Session session = options.logIn();
        std::cout << "Logged in as " << session.currentUser << " on server " << session.serverName << "\n";
        return kExitOk;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge login: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand("login",
                                    "checks a person's user name and password as the login window does",
                                    runLogin)};

}  // namespace
}  // namespace tavrine::cli
