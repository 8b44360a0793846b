#pragma once
// Logging in without windows, for the command line's functions.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/shell/Session.h"

namespace tavrine::app {

class LoginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A session logged in as `user`, with the shared connection open, or LoginError saying why not
// (settings missing or not set up, server unreachable, work database missing, wrong password).
Session loginHeadless(const std::filesystem::path& folder, const std::string& user, const std::string& password);

}  // namespace tavrine::app
