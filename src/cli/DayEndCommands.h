#pragma once
// What the day-end commands add to the payment-cycle commands: days given as dd/mm/yyyy.
#include <algorithm>
#include <string>
#include <string_view>

#include "cli/CycleCommands.h"
#include "common/Dates.h"
#include "app/shell/Messages.h"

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

// True when the window's date list offers `date` (or no date was asked for); otherwise says so
// (a window without dates has already said why).
inline bool dateOffered(std::string_view command, forms::Form& window, const char* dateList, const std::string& date) {
    const auto& items = window.control(dateList).items;
    if (date.empty() || std::find(items.begin(), items.end(), date) != items.end()) return true;
    if (items.empty()) return false;
    std::string offered;
    for (const auto& item : items) offered += (offered.empty() ? "" : ", ") + item;
    std::cerr << "tavrine-bridge " << command << ": the window does not offer " << date << " (it offers " << offered
              << ")\n";
    return false;
}

}  // namespace tavrine::cli
