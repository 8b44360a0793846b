/*
 * Declares the dialog options on a command and later hands the parsed values to the console
 * dialogs, so declare must run before parsing fills the fields and apply only after.
 */
#include "cli/DialogOptions.h"

namespace tavrine::cli {

void DialogOptions::declare(CLI::App& command) {
    command.add_option("--answer", answers, "answers to the window's questions, in order (y,n,...)")
        ->type_name("y,n,...")
        ->delimiter(',')
        ->check([](const std::string& word) {
            // Each comma-separated word is checked while parsing, which lets apply dereference
            // parseAnswer's result without checking it again.
            return forms::parseAnswer(word) ? std::string() : "takes y or n, not '" + word + "'";
        });
    auto* yesFlag = command.add_flag("--yes", yes, "answer Yes to every further question");
    command.add_flag("--no", no, "answer No to every further question")->excludes(yesFlag);
    command.add_option("--pick", picks, "the file a file dialog picks (repeatable)")->type_name("PATH");
    command.add_flag("--show-reports", showReports, "print each report's text after its path");
}

void DialogOptions::apply(forms::ConsoleDialogs& dialogs) const {
    // The listed answers are queued before --yes or --no is set, so a blanket answer covers only
    // the questions asked after that list.
    for (const auto& word : answers) dialogs.planAnswer(*forms::parseAnswer(word));
    if (yes) dialogs.answerAllWith(forms::Answer::Yes);
    if (no) dialogs.answerAllWith(forms::Answer::No);
    for (const auto& path : picks) dialogs.planFile(path);
    dialogs.setPrintReports(showReports);
}

}  // namespace tavrine::cli
