#pragma once
// What the day-end commands add to the payment-cycle commands: days given as dd/mm/yyyy.
#include <string>

#include "cli/CycleCommands.h"
#include "common/Dates.h"
#include "app/shell/Messages.h"
#include "cycle/transactionid/TransactionIdWork.h"

namespace tavrine::cli {

// A typed day written as the windows list it ("8/12/2026" -> "08/12/2026").
inline CLI::Validator dayFirstDate() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto day = parseDayFirst(text);
            if (!day) return "must be a day as dd/mm/yyyy, not '" + text + "'";
            text = dayFirst(*day);
            return {};
        },
        "DD/MM/YYYY");
}

// After a transaction ID is recorded the window refills its file list, and says so when the
// list is empty; on the command line that is the day's state, not a refusal.
inline void restateEmptiedFileList(CommandLineDialogs& dialogs, const std::string& day) {
    dialogs.restate(app::kNoTransactionsForDay,
                    "Every upload file of " + day + " now has its transaction ID (the window's file list is empty).");
}

}  // namespace tavrine::cli
