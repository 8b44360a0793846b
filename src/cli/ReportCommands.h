#pragma once
// The reports `tavrine-bridge report NAME` can produce. Each report window's command file
// registers one entry: its name, the menu entry that opens its window, and what it does with the
// window's inputs (the same as a person in the window: fill the inputs, press OK).
#include <functional>
#include <string>
#include <vector>

#include "cli/HeadlessProgram.h"

namespace tavrine::cli {

// The inputs a report window may take, as given on the command line (empty when not given).
struct ReportInputs {
    std::string date;     // --date dd/mm/yyyy
    std::string from;     // --from dd/mm/yyyy
    std::string to;       // --to dd/mm/yyyy
    std::string fto;      // --fto NUMBER (FTO number, message number or statement, as the window asks)
    std::string message;  // --message NUMBER
    std::string file;     // --file N|All
    std::string order;    // --order WORD (the window's sort or report kind choice)
    bool repair = false;  // --repair (the report also changes stored data)
};

struct ReportEntry {
    std::string name;       // "processed", "ftostatus", ...
    std::string menuEntry;  // the main window's entry that opens the report's window
    std::string inputs;     // the options it takes, for --list ("--date", "--from --to", ...)
    // Drives the opened window; returns an exit status (kExitRefused when the window refused).
    std::function<int(forms::Form& window, HeadlessProgram& program, const ReportInputs& inputs)> run;
};

std::vector<ReportEntry>& reportEntries();

struct RegisterReport {
    explicit RegisterReport(ReportEntry entry) { reportEntries().push_back(std::move(entry)); }
};

}  // namespace tavrine::cli
