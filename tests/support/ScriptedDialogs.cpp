#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "forms/Form.h"
#include "support/FileText.h"

namespace tavrine::testsupport {

using forms::Answer;
using forms::Icon;

namespace {

const char* iconName(Icon icon) {
    switch (icon) {
        case Icon::None: return "None";
        case Icon::Information: return "Information";
        case Icon::Critical: return "Critical";
        case Icon::Stop: return "Stop";
        case Icon::Question: return "Question";
        case Icon::Exclamation: return "Exclamation";
    }
    return "?";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ShownMessage& m) {
    return out << "[" << m.title << "] " << m.text << " (" << iconName(m.icon) << ")";
}

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs& ScriptedDialogs::answer(Answer answer, std::string expectedText) {
    answers_.push_back({answer, std::move(expectedText)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::pick(std::optional<std::filesystem::path> file) {
    picks_.push_back(std::move(file));
    return *this;
}

void ScriptedDialogs::setNow(std::chrono::year_month_day day, int hour, int minute) {
    now_ = std::chrono::sys_days{day} + std::chrono::hours{hour} + std::chrono::minutes{minute};
}

std::vector<std::string> ScriptedDialogs::messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

void ScriptedDialogs::expectAllUsed() const {
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " planned answer(s) were never asked for";
    if (!picks_.empty()) ADD_FAILURE() << picks_.size() << " planned file pick(s) were never asked for";
    if (!windowScripts_.empty()) ADD_FAILURE() << windowScripts_.size() << " planned window(s) were never shown";
}

void ScriptedDialogs::message(const std::string& text, const std::string& title, Icon icon) {
    messages.push_back({text, title, icon});
    log.push_back("[" + title + "] " + text);
}

Answer ScriptedDialogs::ask(const std::string& text, const std::string& title) {
    questions.push_back({text, title, Icon::Question});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question [" << title << "] " << text;
        log.push_back("? [" + title + "] " + text + " -> No (unexpected)");
        return Answer::No;
    }
    Planned planned = answers_.front();
    answers_.pop_front();
    if (!planned.expectedText.empty() && planned.expectedText != text)
        ADD_FAILURE() << "question [" << title << "] " << text << "\n  expected: " << planned.expectedText;
    log.push_back("? [" + title + "] " + text + (planned.answer == Answer::Yes ? " -> Yes" : " -> No"));
    return planned.answer;
}

std::optional<std::filesystem::path> ScriptedDialogs::pickFile(const std::string& filter) {
    filters.push_back(filter);
    if (picks_.empty()) {
        ADD_FAILURE() << "unexpected file picker (" << filter << ")";
        return std::nullopt;
    }
    auto file = picks_.front();
    picks_.pop_front();
    return file;
}

void ScriptedDialogs::showReport(const std::filesystem::path& report) {
    reports.push_back({report, fileText(report)});
    log.push_back("report " + report.filename().string());
}

ScriptedDialogs& ScriptedDialogs::inWindow(std::function<void(forms::Form&)> script) {
    windowScripts_.push_back(std::move(script));
    return *this;
}

void ScriptedDialogs::showWindow(forms::Form& window) {
    windows.push_back(window.name());
    log.push_back("window " + window.name());
    window.load();
    if (window.closed() || windowScripts_.empty()) return;
    auto script = std::move(windowScripts_.front());
    windowScripts_.pop_front();
    script(window);
}

std::chrono::system_clock::time_point ScriptedDialogs::now() {
    return now_ ? *now_ : std::chrono::system_clock::now();
}

}  // namespace tavrine::testsupport
