#include "common/Dates.h"

#include <cstdio>
#include <ctime>

namespace tavrine::app {

std::chrono::year_month_day localDate(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::chrono::year_month_day dateOf(const sql::DateTime& value) {
    return std::chrono::year_month_day{std::chrono::year{value.year},
                                       std::chrono::month{static_cast<unsigned>(value.month)},
                                       std::chrono::day{static_cast<unsigned>(value.day)}};
}

std::string monthFirst(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
    return text;
}

std::string monthFirst(const sql::DateTime& value) { return monthFirst(dateOf(value)); }

}  // namespace tavrine::app
