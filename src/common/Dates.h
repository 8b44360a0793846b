#pragma once
// Calendar days as the program writes them: dd/mm/yyyy on screens and in reports, mm/dd/yyyy in
// the date literals of statements, and today on the local clock.
#include <chrono>
#include <optional>
#include <string>

#include "sql/Value.h"

namespace tavrine {

std::chrono::year_month_day localDate(std::chrono::system_clock::time_point when);
std::chrono::year_month_day dateOf(const sql::DateTime& value);
sql::DateTime dateTimeOf(std::chrono::year_month_day day);

// "dd/mm/yyyy"
std::string dayFirst(std::chrono::year_month_day day);
std::string dayFirst(const sql::DateTime& value);
// "mm/dd/yyyy"
std::string monthFirst(std::chrono::year_month_day day);
std::string monthFirst(const sql::DateTime& value);
// "ddmmyyyyhhmm" of a moment on the local clock, the stamp in report and file names.
std::string dayTimeStamp(std::chrono::system_clock::time_point when);
// "yyyy-mm-dd"
std::string isoDay(std::chrono::year_month_day day);
// "ddmmyy"
std::string shortDayStamp(const sql::DateTime& value);

// Today on the local clock, at midnight.
sql::DateTime localToday();
// The day of a moment, at midnight.
sql::DateTime dateOnly(const sql::DateTime& value);
// The same moment `days` days later (earlier when negative).
sql::DateTime addDays(const sql::DateTime& value, int days);
sql::DateTime withTime(const sql::DateTime& value, int hour, int minute, int second);

// A typed "dd/mm/yyyy" (one or two digits for day and month); none when it is not a real day.
std::optional<std::chrono::year_month_day> parseDayFirst(std::string_view text);

}  // namespace tavrine
