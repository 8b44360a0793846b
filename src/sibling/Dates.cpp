#include "sibling/Dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tavrine::sibling {
namespace {

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

}  // namespace

sql::DateTime dateOnly(const sql::DateTime& d) { return sql::DateTime{d.year, d.month, d.day}; }

sql::DateTime addDays(const sql::DateTime& d, int days) {
    using namespace std::chrono;
    sys_days day = year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)}, std::chrono::day{static_cast<unsigned>(d.day)}};
    year_month_day shifted{day + std::chrono::days{days}};
    sql::DateTime out = d;
    out.year = static_cast<int>(shifted.year());
    out.month = static_cast<int>(static_cast<unsigned>(shifted.month()));
    out.day = static_cast<int>(static_cast<unsigned>(shifted.day()));
    return out;
}

sql::DateTime withTime(const sql::DateTime& d, int hour, int minute, int second) {
    return sql::DateTime{d.year, d.month, d.day, hour, minute, second};
}

std::string ddmmyy(const sql::DateTime& d) { return twoDigits(d.day) + twoDigits(d.month) + twoDigits(d.year); }

sql::DateTime localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return sql::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tavrine::sibling
