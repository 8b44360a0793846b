#pragma once
// The statements with which a whole day finds where it stands and checks the bank's files.
#include <chrono>
#include <string>

namespace tavrine::cycle::dayrun {

// Core-banking numbers of the account map and of the staged lines.
std::string knownAccountNumbers();
// File numbers above 0 of the staged lines.
std::string stagedFileNumbers();
// File numbers above 0 processed on `day`, with the largest identifier any of their lines has.
std::string processedFiles(std::chrono::year_month_day day);
// One of them, if any: stops at the first (the history is not indexed by date).
std::string anyProcessedFile(std::chrono::year_month_day day);
// Lines the update copied into the history but has not completed.
std::string unfinishedHistoryLines();
// Staged lines not yet processed, and those of them without a file number.
std::string stagedLines();
std::string unsplitLines();
// The earliest extraction date with eligible lines.
std::string stagedDate();
// Core-banking numbers already rejected for an extraction date (mm/dd/yyyy).
std::string rejectedAccounts(const std::string& monthFirstDay);

}  // namespace tavrine::cycle::dayrun
