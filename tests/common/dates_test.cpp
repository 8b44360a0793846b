#include <gtest/gtest.h>

#include "common/Dates.h"

namespace tavrine {
namespace {

TEST(Dates, ShowAndReadDayMonthYear) {
    using namespace std::chrono;
    EXPECT_EQ(dayFirst(year{2015} / January / 2), "02/01/2015");
    EXPECT_EQ(parseDayFirst("2/1/2015"), year{2015} / January / 2);
    EXPECT_EQ(parseDayFirst("31/12/2014"), year{2014} / December / 31);
    for (const char* bad : {"31/02/2015", "00/01/2015", "12/2015", "01/01/2015x", "", "aa/bb/cccc"})
        EXPECT_EQ(parseDayFirst(bad), std::nullopt) << bad;
}

TEST(Dates, StatementLiteralsAndIsoDays) {
    using namespace std::chrono;
    EXPECT_EQ(monthFirst(year{2015} / January / 2), "01/02/2015");
    EXPECT_EQ(isoDay(year{2015} / January / 2), "2015-01-02");
    EXPECT_EQ(dayFirst(sql::DateTime{2020, 12, 31, 23, 59, 0}), "31/12/2020");
}

TEST(Dates, DayArithmeticAndShortStamp) {
    const sql::DateTime moment{2016, 3, 1, 14, 5, 9, 250};
    EXPECT_EQ(addDays(moment, -1), (sql::DateTime{2016, 2, 29, 14, 5, 9, 250}));
    EXPECT_EQ(addDays(moment, 306), (sql::DateTime{2017, 1, 1, 14, 5, 9, 250}));
    EXPECT_EQ(dateOnly(moment), (sql::DateTime{2016, 3, 1}));
    EXPECT_EQ(withTime(moment, 15, 30, 0), (sql::DateTime{2016, 3, 1, 15, 30, 0}));
    EXPECT_EQ(shortDayStamp(sql::DateTime{2009, 12, 5}), "051209");
}

}  // namespace
}  // namespace tavrine
