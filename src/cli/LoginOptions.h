#pragma once
// The logged-in session of a headless command: --folder DIR (default: the user's data folder
// for the program), --user NAME and --password TEXT, checked as the login window checks them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/Session.h"

namespace tavrine::cli {

std::filesystem::path programFolderOption(const std::vector<std::string>& args);
// Throws app::LoginError saying why the login failed (or that an option is missing).
app::Session loggedInSession(const std::vector<std::string>& args);

}  // namespace tavrine::cli
