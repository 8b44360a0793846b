#pragma once
// The one error path of every window's handlers: the hourglass on while the work runs; on a
// failure the critical "DV - Utility" message that joins the server's description, the statement
// last run or built and the window's fixed hint, in the order the window uses; the hourglass off
// and the window's Exit usable again afterwards.
#include <functional>
#include <string>

#include "app/shell/Connect.h"
#include "app/shell/StatementRunner.h"
#include "forms/Form.h"

namespace tavrine::app {

struct ErrorPath {
    // The statements whose last one the message names; none for handlers that build none.
    const StatementRunner* statements = nullptr;
    // Most windows write the description first; a few write the statement first.
    bool statementFirst = false;
    // Text after the description and statement ("Enter correct Servername and Password", ...).
    std::string hint;
    // A fixed advice message (information icon) some windows show before the error itself.
    std::string advice;
    // The window's Exit button, enabled again after a failure (none: leave the buttons as they are).
    std::string exitButton = "CmdExit";
    // Runs after the message, for windows that restore more of their state.
    std::function<void()> afterwards;
    // Ends the program, after a failed administrative connection (AdminConnectionError).
    std::function<void()> endProgram;
};

// What a lock time-out adds in place of the path's hint.
inline constexpr const char* kDatabaseBusy =
    "Another program is holding the database: try again when it has finished.";

// The message text of a failure: description and statement in the path's order, then the hint.
std::string errorMessage(const ErrorPath& path, std::string_view description);

// Runs `work` on the error path; true when it finished without a failure.
bool runHandler(forms::Form& window, const ErrorPath& path, const std::function<void()>& work);

}  // namespace tavrine::app
