#pragma once
// The one error path of every window's handlers: the hourglass on while the work runs; on a
// failure the critical "DV - Utility" message that joins the server's description, the statement
// last run or built and the window's fixed hint, in the order the window uses; the hourglass off
// and the window's Exit usable again afterwards.
#include <functional>
#include <string>

#include "app/shell/StatementRunner.h"
#include "forms/Form.h"

namespace tavrine::app {

// A failed administrative connection (login provisioning): the message names it and the program
// ends, whatever the handler would otherwise do.
class AdminConnectionError : public sql::SqlError {
public:
    using sql::SqlError::SqlError;
};

struct ErrorPath {
    // Most windows write the description first; a few write the statement first.
    bool statementFirst = false;
    // Text after the description and statement ("Enter correct Servername and Password", ...).
    std::string hint;
    // A fixed advice message (information icon) some windows show before the error itself.
    std::string advice;
    // The window's Exit button, enabled again after a failure (skipped when the window has none).
    std::string exitButton = "CmdExit";
    // Runs after the message, for windows that restore more of their state.
    std::function<void()> afterwards;
};

// The message text of a failure: description and statement in the path's order, then the hint.
std::string errorMessage(const ErrorPath& path, std::string_view description, std::string_view statement);

class HandlerRun {
public:
    HandlerRun(forms::Form& window, const StatementRunner& sql, ErrorPath path, std::function<void()> endProgram = {});

    // Runs `work` on the error path; true when it finished without a failure.
    bool operator()(const std::function<void()>& work) const;

private:
    forms::Form& window_;
    const StatementRunner& sql_;
    ErrorPath path_;
    std::function<void()> endProgram_;
};

}  // namespace tavrine::app
