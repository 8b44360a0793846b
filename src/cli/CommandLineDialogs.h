#pragma once
// The console dialogs of a command, remembering what the command needs to explain its outcome:
// how many messages and questions were shown, whether an error was among them, and the names of
// the reports shown (the main window's start-up shows its pending reports by name).
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "forms/ConsoleDialogs.h"

namespace tavrine::cli {

class CommandLineDialogs : public forms::ConsoleDialogs {
public:
    CommandLineDialogs(std::ostream& out, std::istream& in) : forms::ConsoleDialogs(out, in), out_(out) {}

    // A message of this text is printed as `line` instead: on the command line it tells a state
    // (an emptied list), not a refusal.
    void restate(const std::string& text, std::string line) { restated_[text] = std::move(line); }

    void message(const std::string& text, const std::string& title, forms::Icon icon) override {
        ++shown_;
        if (icon == forms::Icon::Critical || icon == forms::Icon::Stop) errorShown_ = true;
        if (const auto found = restated_.find(text); found != restated_.end()) {
            out_ << found->second << "\n" << std::flush;
            return;
        }
        forms::ConsoleDialogs::message(text, title, icon);
    }
    forms::Answer ask(const std::string& text, const std::string& title) override {
        ++shown_;
        return forms::ConsoleDialogs::ask(text, title);
    }
    void showReport(const std::filesystem::path& report) override {
        shownReports_.insert(report.filename().string());
        forms::ConsoleDialogs::showReport(report);
    }

    int shown() const { return shown_; }
    bool errorShown() const { return errorShown_; }
    bool reportShown(const std::string& fileName) const { return shownReports_.count(fileName) != 0; }

private:
    std::ostream& out_;
    std::map<std::string, std::string> restated_;
    int shown_ = 0;
    bool errorShown_ = false;
    std::set<std::string> shownReports_;
};

}  // namespace tavrine::cli
