// The transaction detail of a period: from midnight of the first day to midnight after the last,
// the heading block again after 66 lines, and OK without a report kind keeping the window open.
#include "reports/processing/FrmTransaction_per.h"

#include "processing_transactions.h"

namespace tavrine::reports::processing::testing {
namespace {

// From is set to 7 December. To keeps its loaded value, the fixed day 8 December, as the titles
// show.
struct TransactionsPeriod : ::testing::Test {
    ProcessingWorld world;
    FrmTransaction_per window{world.session, world.dialogs};

    TransactionsPeriod() {
        addDayAround(world);
        window.load();
        window.setDate(ctl::kFrom, {2026y, std::chrono::December, 7d});
    }
};

const std::string kTitle = "Report on details transactions processed for a period from 07/12/2026 to 08/12/2026";

// The period takes kDayBefore (7 December 23:59:59) along with both processed lines of 8 December.
// It leaves out kDayAfter at 9 December 00:00 and totals 0.50 + 7.00 + 100.25 = 107.75.
TEST_F(TransactionsPeriod, CoversExactlyTheDaysOfItsTitle) {
    window.click(ctl::kDetail);
    window.click(ctl::kOk);
    const auto expected =
        joined({detailHeading(kTitle), {detailRow(kEarly, "0.50"), detailRow(kDayBefore, "7.00"), detailRow(kLate, "100.25")},
                totalLines("107.75")});
    EXPECT_EQ(world.report("Processed_tran_day.txt"), fileOf(expected));
    EXPECT_TRUE(window.closed());
}

TEST_F(TransactionsPeriod, RejectedAndBothTitles) {
    window.click(ctl::kSummary);
    window.click(ctl::kOk);
    // The rejected title differs from the processed one: it has two spaces after "from" and a
    // capital "To".
    EXPECT_EQ(world.report("Rejected_tran_day.txt"),
              fileOf(joined({detailHeading("Report on details transactions rejected for a period from  07/12/2026 To "
                                           "08/12/2026"),
                             {detailRow(kRejected, "5.00")}, totalLines("5.00")})));
    FrmTransaction_per both{world.session, world.dialogs};
    both.load();
    // Moving To to 9 December makes the period 8 to 9 December here, so kDayAfter is in and
    // kDayBefore is out.
    both.setDate(ctl::kTo, {2026y, std::chrono::December, 9d});
    both.click(ctl::kBoth);
    both.click(ctl::kOk);
    const std::string text = world.report("Process_reject_tran_day.txt");
    // Only the text before the first 147-dash rule is compared, that is, the three blank lines and
    // the title.
    EXPECT_EQ(text.substr(0, text.find(dashes(147))),
              "\r\n\r\n\r\nReport on details transactions Processed / Rejected for a period from  08/12/2026 to 09/12/2026\r\n");
    EXPECT_NE(text.find(bothRow(kDayAfter, "9.00")), std::string::npos);
    EXPECT_EQ(text.find(kDayBefore.reference), std::string::npos);
}

// Seventy extra lines (i from 10 to 79) of 0.01 each make 73 detail rows. After 3 + 63 = 66 rows
// the heading block repeats, with "for period from  " in its title, before the last 7 rows. The
// total is 107.75 + 0.70 = 108.45.
TEST_F(TransactionsPeriod, RepeatsTheHeadingAfter66Lines) {
    std::vector<std::string> extra;
    for (int i = 10; i < 80; ++i) {
        const TransactionLine line{"9000" + std::to_string(i), "NAME", "XREF" + std::to_string(i), "0.01", "P",
                                   "2026-12-08 09:00:00", "2000", "5000009000", 3};
        addTransaction(world, line);
        extra.push_back(detailRow(line, "0.01"));
    }
    window.click(ctl::kDetail);
    window.click(ctl::kOk);
    auto expected = joined({detailHeading(kTitle), {detailRow(kEarly, "0.50"), detailRow(kDayBefore, "7.00"),
                                                    detailRow(kLate, "100.25")}});
    expected.insert(expected.end(), extra.begin(), extra.begin() + 63);
    const auto repeated = detailHeading("Report on details transactions processed for period from  07/12/2026 to 08/12/2026");
    expected.insert(expected.end(), repeated.begin(), repeated.end());
    expected.insert(expected.end(), extra.begin() + 63, extra.end());
    const auto totals = totalLines("108.45");
    expected.insert(expected.end(), totals.begin(), totals.end());
    EXPECT_EQ(world.report("Processed_tran_day.txt"), fileOf(expected));
}

// Without Detail, Summary or Both chosen, OK only shows a message.
TEST_F(TransactionsPeriod, OkWithoutAReportKindKeepsTheWindowOpen) {
    window.click(ctl::kOk);
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{{kChooseKindMessage, "Message", forms::Icon::Information}}));
    EXPECT_FALSE(window.closed());
    EXPECT_TRUE(world.dialogs.reports.empty());
}

// 1 to 2 December holds no lines, but Both still writes the file empty and shows it.
TEST_F(TransactionsPeriod, APeriodWithoutLinesShowsAnEmptyReport) {
    window.setDate(ctl::kFrom, {2026y, std::chrono::December, 1d});
    window.setDate(ctl::kTo, {2026y, std::chrono::December, 2d});
    window.click(ctl::kBoth);
    window.click(ctl::kOk);
    EXPECT_EQ(world.report("Process_reject_tran_day.txt"), "");
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
