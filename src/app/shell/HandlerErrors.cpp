#include "app/shell/HandlerErrors.h"

#include <cctype>
#include <initializer_list>
#include <string_view>

#include "app/shell/Titles.h"

namespace tavrine::app {

namespace {

constexpr int kLockRequestTimeOut = 1222;

// The pieces as written, with a blank where two would otherwise run together ("full" "update").
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        if (piece.empty()) continue;
        if (!text.empty() && !std::isspace(static_cast<unsigned char>(text.back())) &&
            !std::isspace(static_cast<unsigned char>(piece.front())))
            text += ' ';
        text += piece;
    }
    return text;
}

}  // namespace

std::string errorMessage(const ErrorPath& path, std::string_view description) {
    const std::string statement = path.statements ? path.statements->last() : std::string();
    return path.statementFirst ? joined({statement, description, path.hint}) : joined({description, statement, path.hint});
}

bool runHandler(forms::Form& window, const ErrorPath& path, const std::function<void()>& work) {
    window.setBusy(true);
    try {
        work();
        window.setBusy(false);
        return true;
    } catch (const AdminConnectionError& error) {
        window.setBusy(false);
        window.dialogs().critical(error.description(), kUtilityTitle);
        if (path.endProgram) path.endProgram();
        return false;
    } catch (const std::exception& error) {
        window.setBusy(false);
        if (!path.advice.empty()) window.dialogs().stop(path.advice, kUtilityTitle);
        // A lock the server waited for in vain is another program's doing, not a wrong password.
        const auto* server = dynamic_cast<const sql::SqlError*>(&error);
        if (server && server->number() == kLockRequestTimeOut) {
            ErrorPath busy = path;
            busy.hint = kDatabaseBusy;
            window.dialogs().critical(errorMessage(busy, error.what()), kUtilityTitle);
        } else {
            window.dialogs().critical(errorMessage(path, error.what()), kUtilityTitle);
        }
        if (!path.exitButton.empty() && window.has(path.exitButton)) window.control(path.exitButton).enabled = true;
        if (path.afterwards) path.afterwards();
        return false;
    }
}

}  // namespace tavrine::app
