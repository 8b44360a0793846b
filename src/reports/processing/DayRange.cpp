/*
 * Turns days into the from and before stamps of a StampRange; a single day is a period of one day.
 */
#include "reports/processing/DayRange.h"

#include "common/Dates.h"

namespace tavrine::reports::processing {

StampRange dayRange(std::chrono::year_month_day day) { return periodRange(day, day); }

StampRange periodRange(std::chrono::year_month_day first, std::chrono::year_month_day last) {
    // Adding a day through sys_days rolls over months and years: a last day of 2014-03-31 gives a
    // before stamp of 2014-04-01 00:00:00.
    const std::chrono::year_month_day after{std::chrono::sys_days{last} + std::chrono::days{1}};
    return {isoDay(first) + " 00:00:00", isoDay(after) + " 00:00:00"};
}

}  // namespace tavrine::reports::processing
