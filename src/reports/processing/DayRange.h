#pragma once
// The stamps a day or a period covers: from 00:00:00 of its first day (included) to 00:00:00 of
// the day after its last day (excluded), so that no line processed late in the evening or just
// after midnight falls between two days.
#include <chrono>
#include <string>

namespace tavrine::reports::processing {

struct StampRange {
    std::string from;    // "yyyy-mm-dd 00:00:00", included
    std::string before;  // "yyyy-mm-dd 00:00:00" of the day after, excluded
};

StampRange dayRange(std::chrono::year_month_day day);
StampRange periodRange(std::chrono::year_month_day first, std::chrono::year_month_day last);

}  // namespace tavrine::reports::processing
