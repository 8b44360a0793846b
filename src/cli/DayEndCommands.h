#pragma once
// What the day-end commands add to the payment-cycle commands: days given as dd/mm/yyyy.
#include <string>

#include "cli/CycleCommands.h"
#include "common/Dates.h"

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

}  // namespace tavrine::cli
