#pragma once
// The logged-in session of a headless command: --folder DIR (default: the user's data folder
// for the program), --user NAME and --password TEXT, checked as the login window checks them.
#include <filesystem>
#include <string>

#include "app/shell/Session.h"
#include "cli/Command.h"

namespace tavrine::cli {

struct FolderOption {
    std::string folder;
    void declare(CLI::App& command);
    // The folder given, or the one the desktop program uses by default.
    std::filesystem::path path() const;
};

struct LoginOptions {
    FolderOption folder;
    std::string user;
    std::string password;
    void declare(CLI::App& command);
    // Throws app::LoginError saying why the login failed.
    app::Session logIn() const;
};

}  // namespace tavrine::cli
