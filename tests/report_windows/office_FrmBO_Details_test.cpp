// The processed lines of a day per branch office, from the work database.
#include "reports/office/FrmBO_Details.h"

#include "office_world.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office::testing {
namespace {

// Builds three branch accounts and five history lines, then loads the window. For 08/12/2026 only
// R2 (7.25, KESLI B.O) and R1 (0.50, AMBARI B.O) count: R3 sits on the non-savings account, R0 is
// a day earlier and R9 has status E.
struct BranchReport : ::testing::Test {
    OfficeWorld world;
    // Declared after world, so the session and dialogs it is given already exist when it is built.
    FrmBO_Details window{world.session, world.dialogs};

    BranchReport() {
        world.branchAccount("1001", "AMBARI B.O");
        world.branchAccount("1002", "KESLI B.O");
        world.branchAccount("1003", "KESLI B.O", "RD");  // not a savings account: never counted
        world.processed("1002", "R2", "7.25", "2026-12-08 09:00:00");
        world.processed("1003", "R3", "9.00", "2026-12-08 09:00:00");
        // Stamped one second before midnight, yet still part of the day: the summary credits
        // AMBARI B.O with 0.5.
        world.processed("1001", "R1", "0.50", "2026-12-08 23:59:59");
        world.processed("1001", "R0", "4.00", "2026-12-07 10:00:00");       // another day
        world.processed("1001", "R9", "5.00", "2026-12-08 10:00:00", "E");  // not processed
        window.load();
    }
};

// Expected top of the detailed report: three empty lines, then the title naming the branch and the
// fixed day, then the two header rows between rules of 91 and 88 dashes.
std::vector<std::string> detailHeading(const std::string& branch) {
    return {"", "", "", "KOLVA List for " + branch + "  BO for 08/12/2026", dashes(91),
            " Sl.No.|  Tavrine    |  CIF ID   |   Amount     |          Remarks     ",
            "       |   Number    |           |              | FTO Number and Dorvani A/c No.", dashes(88)};
}

const std::vector<std::string> kSummaryHeading{"", "", "", "KOLVA BOwise consolidation List for 08/12/2026", dashes(78),
                                               " Sl.No.|Office Name                              |  Amount Rs.   ",
                                               dashes(78)};

TEST_F(BranchReport, DetailedListsTheBranchOfficesAndTheirLines) {
    window.click(ctl::kDetail);
    // Each branch name appears once, although KESLI B.O has two accounts.
    EXPECT_EQ(window.control(ctl::kCombo).items, (std::vector<std::string>{"AMBARI B.O", "KESLI B.O"}));
    EXPECT_EQ(window.control(ctl::kCombo).text, "AMBARI B.O");
    EXPECT_TRUE(window.control(ctl::kOk).enabled);
    EXPECT_EQ(window.focus(), ctl::kCombo);
    window.click(ctl::kDetail);  // a second choice appends the names again
    // The two names, listed twice.
    EXPECT_EQ(window.control(ctl::kCombo).items.size(), 4u);

    window.edit(ctl::kCombo, "KESLI B.O");
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    auto expected = detailHeading("KESLI B.O");
    // One line for R2. The serial is right-aligned to 7, the Tavrine and CIF numbers are the ones
    // processed builds from the account, the amount is right-aligned to 12, and the remark joins
    // the FTO number with the account. The total (32 spaces, then 7.25 right-aligned to 15) sits
    // between rules of 86 dashes, and R3's 9.00 on the other KESLI account is not in it.
    expected.insert(expected.end(), {"      1  " + L("T1002", 14) + L("C1002", 13) + R("7.25", 12) + "  FTO-R2-1002",
                                     dashes(86), std::string(32, ' ') + R("7.25", 15), dashes(86)});
    EXPECT_EQ(world.report(kBranchDetailFile), fileOf(expected));
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(BranchReport, SerialsStayRightAlignedFromTheTenthLine) {
    // Accounts 2010 to 2020 give eleven lines at 1.00, so serials run from 1 to 11 and the total
    // is 11.00.
    for (int i = 10; i < 21; ++i) {
        const std::string account = "20" + std::to_string(i);
        world.branchAccount(account, "PIPARIA B.O");
        world.processed(account, "S" + std::to_string(i), "1.00", "2026-12-08 11:00:00");
    }
    window.click(ctl::kDetail);
    window.edit(ctl::kCombo, "PIPARIA B.O");
    window.click(ctl::kOk);
    const std::string text = world.report(kBranchDetailFile);
    // Serial 9 takes six leading spaces while 10 and 11 take five, so the serial column keeps
    // width 7.
    EXPECT_NE(text.find("\r\n      9  T20"), std::string::npos);
    EXPECT_NE(text.find("\r\n     10  T20"), std::string::npos);
    EXPECT_NE(text.find("\r\n     11  T20"), std::string::npos);
    EXPECT_NE(text.find(std::string(32, ' ') + R("11.00", 15)), std::string::npos);
}

TEST_F(BranchReport, SummaryTotalsEachBranchOffice) {
    // KESLI B.O now totals 7.25 + 2.75 = 10; with AMBARI's 0.5 the grand total is 10.50.
    world.processed("1002", "R4", "2.75", "2026-12-08 12:00:00");
    window.click(ctl::kSummary);
    EXPECT_FALSE(window.control(ctl::kCombo).enabled);
    EXPECT_EQ(window.focus(), ctl::kOk);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    auto expected = kSummaryHeading;
    // Office amounts print without trailing zeros (0.5, 10), while the grand total keeps two
    // decimals.
    expected.insert(expected.end(), {"     1  " + L("AMBARI B.O", 37) + R("0.5", 15), "     2  " + L("KESLI B.O", 37) + R("10", 15),
                                     dashes(79), std::string(46, ' ') + R("10.50", 15), dashes(79)});
    EXPECT_EQ(world.report(kBranchSummaryFile), fileOf(expected));
}

TEST_F(BranchReport, ADayWithoutProcessedLinesSaysSo) {
    // 01/12/2026 has no processed lines in the fixture.
    window.setDate(ctl::kFrom, {std::chrono::year{2026}, std::chrono::December, std::chrono::day{1}});
    window.click(ctl::kSummary);
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{{"No Transactions is avaialble for this date...", "Export NIC Data", forms::Icon::Information}}));
    EXPECT_EQ(window.focus(), ctl::kFrom);
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
}

TEST_F(BranchReport, ABlankBranchIsRefusedAndAnApostropheFindsNothing) {
    window.click(ctl::kDetail);
    // A name of only spaces counts as blank.
    window.edit(ctl::kCombo, "   ");
    window.pressEnter(ctl::kCombo);
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"BO Name should not be blank...", "Message", forms::Icon::Information}));
    EXPECT_EQ(window.focus(), ctl::kCombo);

    // The apostrophe goes through: Enter accepts the name and moves focus on, and OK still writes
    // a report, just an empty one.
    window.edit(ctl::kCombo, "O'NEIL B.O");
    window.pressEnter(ctl::kCombo);
    EXPECT_EQ(window.focus(), ctl::kDetail);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    // The viewer opens on the empty report.
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_EQ(world.report(kBranchDetailFile), "");
}

}  // namespace
}  // namespace tavrine::reports::office::testing
