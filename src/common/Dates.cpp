#include "common/Dates.h"

#include <cstdio>
#include <ctime>

namespace tavrine {

namespace {

std::string threeParts(unsigned first, unsigned second, int year, const char* pattern) {
    char text[16];
    std::snprintf(text, sizeof text, pattern, first, second, year);
    return text;
}

}  // namespace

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

sql::DateTime dateTimeOf(std::chrono::year_month_day day) {
    return sql::DateTime{static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                         static_cast<int>(static_cast<unsigned>(day.day()))};
}

std::string dayFirst(std::chrono::year_month_day day) {
    return threeParts(static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                      static_cast<int>(day.year()), "%02u/%02u/%04d");
}

std::string dayFirst(const sql::DateTime& value) { return dayFirst(dateOf(value)); }

std::string monthFirst(std::chrono::year_month_day day) {
    return threeParts(static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                      static_cast<int>(day.year()), "%02u/%02u/%04d");
}

std::string monthFirst(const sql::DateTime& value) { return monthFirst(dateOf(value)); }

std::string dayTimeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d%m%Y%H%M", &local);
    return text;
}

std::string isoDay(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string shortDayStamp(const sql::DateTime& value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", value.day % 100, value.month % 100, value.year % 100);
    return text;
}

sql::DateTime localToday() { return dateTimeOf(localDate(std::chrono::system_clock::now())); }

sql::DateTime dateOnly(const sql::DateTime& value) { return sql::DateTime{value.year, value.month, value.day}; }

sql::DateTime addDays(const sql::DateTime& value, int days) {
    const std::chrono::year_month_day shifted{std::chrono::sys_days(dateOf(value)) + std::chrono::days{days}};
    const sql::DateTime day = dateTimeOf(shifted);
    sql::DateTime out = value;
    out.year = day.year;
    out.month = day.month;
    out.day = day.day;
    return out;
}

sql::DateTime withTime(const sql::DateTime& value, int hour, int minute, int second) {
    return sql::DateTime{value.year, value.month, value.day, hour, minute, second};
}

std::optional<std::chrono::year_month_day> parseDayFirst(std::string_view text) {
    unsigned day = 0, month = 0;
    int year = 0, consumed = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%2u/%2u/%4d%n", &day, &month, &year, &consumed) != 3 ||
        static_cast<std::size_t>(consumed) != copy.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok() || year < 1000) return std::nullopt;
    return date;
}

}  // namespace tavrine
