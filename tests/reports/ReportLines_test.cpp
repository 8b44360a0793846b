/*
 * Checks the text helpers that reports build lines from: padding fields to a width, cutting to a
 * number of characters, formatting amounts in three forms, exact amount totals, and day-first
 * dates.
 */
#include <gtest/gtest.h>

#include "common/Dates.h"
#include "common/Text.h"

#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportValues.h"

namespace tavrine::reports {
namespace {

TEST(ReportFields, PadsToTheWidthAndNeverCuts) {
    struct Case {
        const char* value;
        std::size_t width;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"AB", 5, "AB   ", "   AB"},
        {"ABCDE", 5, "ABCDE", "ABCDE"},
        {"ABCDEFG", 5, "ABCDEFG", "ABCDEFG"},  // longer than its field: written whole
        {"", 3, "   ", "   "},
        {"\u00c9T\u00c9", 5, "\u00c9T\u00c9  ", "  \u00c9T\u00c9"},  // characters, not bytes
    };
    for (const auto& c : cases) {
        // Padding counts characters, so a three-character value in width 5 gets two spaces after
        // it when left-aligned and before it when right-aligned.
        EXPECT_EQ(fieldL(c.value, c.width), c.left) << c.value;
        EXPECT_EQ(fieldR(c.value, c.width), c.right) << c.value;
    }
    EXPECT_EQ(firstCharacters("ABCDEFG", 3), "ABC");
    EXPECT_EQ(firstCharacters("AB", 3), "AB");
    EXPECT_EQ(firstCharacters("\u00c9\u00c9\u00c9", 2), "\u00c9\u00c9");
    EXPECT_EQ(dashRule(4), "----");
    EXPECT_EQ(trimmed("  A B  "), "A B");
}

TEST(ReportValues, AmountForms) {
    struct Case {
        const char* amount;
        const char* noLeadingZero;
        const char* leadingZero;
        const char* plain;
    };
    // 0.005 rounds up to .01, while -0.001 rounds to zero and prints with no minus sign. Plain
    // drops a number's trailing zeros.
    const Case cases[] = {
        {"0.5", ".50", "0.50", "0.5"},
        {"0", ".00", "0.00", "0"},
        {"150.00", "150.00", "150.00", "150"},
        {"150.5", "150.50", "150.50", "150.5"},
        {"1234567.891", "1234567.89", "1234567.89", "1234567.891"},
        {"0.005", ".01", "0.01", "0.005"},
        {"-0.5", "-.50", "-0.50", "-0.5"},
        {"-0.001", ".00", "0.00", "-0.001"},
    };
    for (const auto& c : cases) {
        sql::Decimal d = *sql::Decimal::parse(c.amount);
        EXPECT_EQ(formatAmount(d, AmountForm::NoLeadingZero), c.noLeadingZero) << c.amount;
        EXPECT_EQ(formatAmount(d, AmountForm::LeadingZero), c.leadingZero) << c.amount;
        EXPECT_EQ(formatAmount(d, AmountForm::Plain), c.plain) << c.amount;
    }
    // Null prints as nothing and an integer gets two decimals. Text is read as an amount in
    // LeadingZero form, so 12.5 becomes 12.50, but Plain gives the text 12.50 back unchanged.
    EXPECT_EQ(formatAmount(sql::Value::null(), AmountForm::NoLeadingZero), "");
    EXPECT_EQ(formatAmount(sql::Value::integer(7), AmountForm::NoLeadingZero), "7.00");
    EXPECT_EQ(formatAmount(sql::Value::text("12.5"), AmountForm::LeadingZero), "12.50");
    EXPECT_EQ(formatAmount(sql::Value::text("12.50"), AmountForm::Plain), "12.50");
}

TEST(ReportValues, TotalsAreExact) {
    AmountTotal small;
    // 0.10 + 0.20 + 0.30 sums to exactly .60, and the added NULL counts as nothing.
    for (const char* a : {"0.10", "0.20", "0.30"}) small.add(sql::Value::decimal(*sql::Decimal::parse(a)));
    small.add(sql::Value::null());
    EXPECT_EQ(formatAmount(small.sum(), AmountForm::NoLeadingZero), ".60");

    AmountTotal many;
    // Ten thousand additions of 0.01 total exactly 100.00, with no drift.
    for (int i = 0; i < 10000; ++i) many.add(sql::Decimal{1, 2});
    EXPECT_EQ(formatAmount(many.sum(), AmountForm::LeadingZero), "100.00");
}

TEST(ReportValues, DatesAreDayMonthYear) {
    // The time of day is dropped, so 23:59 on 2 January still prints as that day.
    EXPECT_EQ(dayFirst(sql::DateTime{2015, 1, 2, 23, 59, 0}), "02/01/2015");
    EXPECT_EQ(reportDate(sql::Value::dateTime({2014, 12, 31})), "31/12/2014");
    // Text holding a date-time is parsed and shown day first.
    EXPECT_EQ(reportDate(sql::Value::text("2014-12-31 00:00:01")), "31/12/2014");
    EXPECT_EQ(reportDate(sql::Value::null()), "");
    EXPECT_EQ(reportDate(sql::Value::text("12/31/2014")), "12/31/2014");  // not a date-time: as it is
}

}  // namespace
}  // namespace tavrine::reports
