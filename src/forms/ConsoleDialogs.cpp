#include "forms/ConsoleDialogs.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::forms {

std::optional<Answer> parseAnswer(const std::string& word) {
    const std::string w = text::lowerAscii(text::trimmedOf(word, text::kSpacesTabsReturns));
    if (w == "y" || w == "yes") return Answer::Yes;
    if (w == "n" || w == "no") return Answer::No;
    return std::nullopt;
}

ConsoleDialogs::ConsoleDialogs(std::ostream& out, std::istream& in) : out_(out), in_(in) {}

namespace {

// "[title] " before the text; nothing for a box without a title.
std::string titled(const std::string& title) { return title.empty() ? std::string() : "[" + title + "] "; }

}  // namespace

void ConsoleDialogs::message(const std::string& text, const std::string& title, Icon) {
    out_ << titled(title) << text << "\n" << std::flush;
}

Answer ConsoleDialogs::ask(const std::string& text, const std::string& title) {
    out_ << titled(title) << text << " (y/n) ";
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        out_ << (a == Answer::Yes ? "y" : "n") << "\n" << std::flush;
        return a;
    }
    if (answerAll_) {
        out_ << (*answerAll_ == Answer::Yes ? "y" : "n") << "\n" << std::flush;
        return *answerAll_;
    }
    out_ << std::flush;
    std::string line;
    while (std::getline(in_, line)) {
        if (auto a = parseAnswer(line)) return *a;
        out_ << "please answer y or n: " << std::flush;
    }
    out_ << "n (no answer given)\n" << std::flush;
    return Answer::No;
}

std::optional<std::filesystem::path> ConsoleDialogs::pickFile(const std::string& filter) {
    if (files_.empty()) {
        out_ << "[file] none given for " << filter << "\n" << std::flush;
        return std::nullopt;
    }
    auto file = files_.front();
    files_.pop_front();
    out_ << "[file] " << file.string() << "\n" << std::flush;
    return file;
}

void ConsoleDialogs::showReport(const std::filesystem::path& report) {
    out_ << "[report] " << report.string() << "\n";
    if (printReports_) {
        std::ifstream in(report, std::ios::binary);
        if (in) out_ << in.rdbuf();
        else out_ << "(cannot read " << report.string() << ")\n";
    }
    out_ << std::flush;
}

}  // namespace tavrine::forms
