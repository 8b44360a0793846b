#pragma once
// Calendar days as the program uses them: today on the local clock, and the month-first text
// that date literals in statements take.
#include <chrono>
#include <string>

#include "sql/Value.h"

namespace tavrine::app {

std::chrono::year_month_day localDate(std::chrono::system_clock::time_point when);
std::chrono::year_month_day dateOf(const sql::DateTime& value);
// "mm/dd/yyyy"
std::string monthFirst(std::chrono::year_month_day day);
std::string monthFirst(const sql::DateTime& value);

}  // namespace tavrine::app
