#pragma once
// The reports `tavrine-bridge report NAME` can produce. Each report window's command file
// registers one entry: its name, the menu entry that opens its window, and what it does with the
// window's inputs (the same as a person in the window: fill the inputs, press OK).
#include <functional>
#include <string>
#include <utility>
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
    std::string office;   // --office NAME (a branch office)
    std::string table;    // --table NAME (a table of the NIC database)
    std::string year;     // --year YYYY (the year a financial year starts in)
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

// What the entries do with a window, as a person does.

// An --order word and the option button it selects.
using OrderWords = std::vector<std::pair<std::string, const char*>>;

// Says what is wrong with an input on standard error; false.
bool usage(const std::string& text);
// Sets the date picker to the typed day (nothing when none is typed).
bool setDay(forms::Form& window, const char* picker, const std::string& typed, const char* option);
// Clicks the option the --order word names; without --order the window's own choice stands
// (`fallback`, when the window starts with none).
bool chooseOrder(forms::Form& window, const std::string& typed, const OrderWords& words, const char* fallback = nullptr);
// OK: the report's path is printed when the window showed one; a message instead (no line, a
// refused input, a failure) is a refusal.
int pressOk(forms::Form& window, HeadlessProgram& program, const char* ok = "CmdOk");

struct RegisterReport {
    explicit RegisterReport(ReportEntry entry) { reportEntries().push_back(std::move(entry)); }
};

}  // namespace tavrine::cli
