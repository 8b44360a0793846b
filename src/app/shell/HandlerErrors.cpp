#include "app/shell/HandlerErrors.h"

#include "app/shell/Titles.h"

namespace tavrine::app {

std::string errorMessage(const ErrorPath& path, std::string_view description, std::string_view statement) {
    std::string text = path.statementFirst ? std::string(statement) + std::string(description)
                                           : std::string(description) + std::string(statement);
    return text + path.hint;
}

HandlerRun::HandlerRun(forms::Form& window, const StatementRunner& sql, ErrorPath path,
                       std::function<void()> endProgram)
    : window_(window), sql_(sql), path_(std::move(path)), endProgram_(std::move(endProgram)) {}

bool HandlerRun::operator()(const std::function<void()>& work) const {
    window_.setBusy(true);
    try {
        work();
        window_.setBusy(false);
        return true;
    } catch (const AdminConnectionError& error) {
        window_.setBusy(false);
        window_.dialogs().critical(error.description(), kUtilityTitle);
        if (endProgram_) endProgram_();
        return false;
    } catch (const std::exception& error) {
        window_.setBusy(false);
        if (!path_.advice.empty()) window_.dialogs().info(path_.advice, kUtilityTitle);
        window_.dialogs().critical(errorMessage(path_, error.what(), sql_.last()), kUtilityTitle);
        if (!path_.exitButton.empty() && window_.has(path_.exitButton)) window_.control(path_.exitButton).enabled = true;
        if (path_.afterwards) path_.afterwards();
        return false;
    }
}

}  // namespace tavrine::app
