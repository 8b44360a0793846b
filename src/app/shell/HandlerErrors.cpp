#include "app/shell/HandlerErrors.h"

#include "app/shell/Titles.h"

namespace tavrine::app {

std::string errorMessage(const ErrorPath& path, std::string_view description) {
    const std::string statement = path.statements ? path.statements->last() : std::string();
    std::string text = path.statementFirst ? statement + std::string(description) : std::string(description) + statement;
    return text + path.hint;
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
        if (!path.advice.empty()) window.dialogs().info(path.advice, kUtilityTitle);
        window.dialogs().critical(errorMessage(path, error.what()), kUtilityTitle);
        if (!path.exitButton.empty() && window.has(path.exitButton)) window.control(path.exitButton).enabled = true;
        if (path.afterwards) path.afterwards();
        return false;
    }
}

}  // namespace tavrine::app
