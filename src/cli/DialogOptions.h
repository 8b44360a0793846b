#pragma once
// The command line's answers to a window's questions and file pickers:
//   --answer y,n,...   answers to the questions, in the order they are asked (then stdin is asked)
//   --yes / --no       answer every further question so (after the --answer list)
//   --pick PATH        the file a file picker picks (may be given more than once)
//   --show-reports     print each report's text after its path
#include <string>
#include <vector>

#include "cli/Command.h"
#include "forms/ConsoleDialogs.h"

namespace tavrine::cli {

struct DialogOptions {
    std::vector<std::string> answers;
    bool yes = false;
    bool no = false;
    std::vector<std::string> picks;
    bool showReports = false;

    void declare(CLI::App& command);
    void apply(forms::ConsoleDialogs& dialogs) const;
};

}  // namespace tavrine::cli
