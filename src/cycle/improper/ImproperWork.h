#pragma once
// The improper-processing repair without its window: FTOs whose processed-data update stopped
// half way get their lines' outcome from the history, their missing stamps, and their headers
// closed on the processing day of their lines.
#include <cstdint>
#include <string>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::improper {

inline const std::string kLongRunNotice = "This Process will take huge time please wait...";
inline const std::string kCompleted = "Process completed sucessfully....";

// What each step changed.
struct RepairChanges {
    std::int64_t incompleteFtos = 0;   // unfinished FTOs with processed transactions and open lines
    std::int64_t incompleteLines = 0;  // their lines given their transaction's outcome
    std::int64_t stampedLines = 0;     // lines of sealed FTOs that had a status but no stamp
    std::int64_t historyFtos = 0;      // FTOs with a line in the history whose record had no status
    std::int64_t historyLines = 0;     // their lines given their transaction's outcome
    std::int64_t datedHeaders = 0;     // headers closed on the processing day of their lines
    std::int64_t finishedHeaders = 0;  // finished headers (second serial) given their status
};

// Runs the five repairs in order, each as one unit: a failure leaves the earlier repairs in
// force and its own undone, and every repair is safe to run again.
RepairChanges repairImproperProcessing(app::StatementRunner& sql);

}  // namespace tavrine::cycle::improper
