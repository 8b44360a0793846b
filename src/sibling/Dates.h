#pragma once
// Calendar arithmetic and the date texts the sibling system writes.
#include <string>

#include "sql/Value.h"

namespace tavrine::sibling {

sql::DateTime dateOnly(const sql::DateTime& d);
sql::DateTime addDays(const sql::DateTime& d, int days);
sql::DateTime withTime(const sql::DateTime& d, int hour, int minute, int second);
std::string ddmmyy(const sql::DateTime& d);    // "ddmmyy"
sql::DateTime localToday();

}  // namespace tavrine::sibling
