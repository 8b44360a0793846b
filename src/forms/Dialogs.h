#pragma once
// Everything a window says to the person or asks of them goes through this interface, so
// that the desktop program, the command line and the tests can each answer in their way.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tavrine::forms {

class Form;

// None: a message box with only its text and the OK button.
enum class Icon { None, Information, Critical, Stop, Question, Exclamation };

enum class Answer { Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with one OK button.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;
    void info(const std::string& text, const std::string& title) { message(text, title, Icon::Information); }
    void plain(const std::string& text, const std::string& title) { message(text, title, Icon::None); }
    void critical(const std::string& text, const std::string& title) { message(text, title, Icon::Critical); }
    void stop(const std::string& text, const std::string& title) { message(text, title, Icon::Stop); }
    // A Yes/No question.
    virtual Answer ask(const std::string& text, const std::string& title) = 0;
    // A file-open dialog; `filter` as "Excel Files (*.xls)|*.xls". Empty when cancelled.
    virtual std::optional<std::filesystem::path> pickFile(const std::string& filter) = 0;
    // The modal report viewer over a report file; returns when the person closes it.
    virtual void showReport(const std::filesystem::path& report) = 0;
    // Shows another window modally; returns when it has closed. The default only loads it, which
    // is what the command line does; the desktop program shows it and waits.
    virtual void showWindow(Form& window);
    // The clock, so that tests can fix "today".
    virtual std::chrono::system_clock::time_point now() { return std::chrono::system_clock::now(); }
};

}  // namespace tavrine::forms
