#pragma once
// The bank's two files for a whole day, checked whole before the day starts: the rejections
// ("account,reason") and the transaction identifiers ("file number,identifier"). Every bad line is
// reported with its line number; a file with any bad line is not used at all.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::dayrun {

struct RejectionLine {
    std::size_t line = 0;
    std::string account;
    std::string reason;
};

struct IdentifierLine {
    std::size_t line = 0;
    int fileNumber = 0;
    std::string identifier;  // in upper case, as the window stores what is typed
};

struct DayInput {
    std::vector<RejectionLine> rejections;
    std::vector<IdentifierLine> identifiers;
    std::vector<std::string> problems;  // "<file>:<line>: <what is wrong>"
    bool usable() const { return problems.empty(); }
};

// Reads and checks the files (either path may be empty). An account must be in the bank's account
// map or staged; a file number must be one the day's files have or, before the split, any number
// from 1; lines starting with '#' are notes.
DayInput readDayInput(app::StatementRunner& sql, const std::filesystem::path& rejections,
                      const std::filesystem::path& identifiers, std::chrono::year_month_day today);

}  // namespace tavrine::cycle::dayrun
