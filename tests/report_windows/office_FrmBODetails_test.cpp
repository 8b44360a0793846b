// The scheme credits of a day in the savings system's ledger, per branch office.
#include "reports/office/FrmBODetails.h"

#include "office_world.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office::testing {
namespace {

struct LedgerBranchReport : ::testing::Test {
    OfficeWorld world;
    // Declared after world, so it is built from world's session and dialogs once they exist.
    FrmBODetails window{world.session, world.dialogs};

    LedgerBranchReport() {
        // Two accounts of AMBARI and one of KESLI; account 7007 below belongs to no branch office.
        world.branchAccount("1001", "AMBARI B.O");
        world.branchAccount("1002", "AMBARI B.O");
        world.branchAccount("1003", "KESLI B.O");
        world.depositor("1001", "ASHA DEVI");
        // Longer than the 35 characters the detail list keeps.
        world.depositor("1002", "A NAME LONGER THAN THIRTY FIVE CHARACTERS IN ALL");
        world.depositor("1003", "BALU");
        world.ledger("1002", "20.40", "KOLVS - Credit", "DP");
        world.ledger("1001", "3.50", "KOLVS - Credit", "DP");
        world.ledger("1003", "1.00", "KOLVS - Credit", "DP");
        // Not a scheme credit, so no report counts it.
        world.ledger("1003", "9.00", "CASH DEPOSIT", "DP");
        world.ledger("1001", "2.00", "KOLVS - Credit", "DP", "46200100", "12/07/2026");  // another day
        // Sub offices' credits: one of a branch-office account, one of an account of no branch office.
        world.ledger("1003", "6.00", "KOLVS - Credit Part2", "DN");
        // Only the branch list takes the office code out of the remarks.
        world.ledger("1002", "8.00", "KOLVS - Credit Part246200100", "DN");
        // Its account is of no branch office; the summaries show it under SO.
        world.ledger("7007", "4.25", "KOLVS - Credit Part2", "DN");
        // Loaded after the ledger is filled, so the window starts on this data.
        window.load();
    }

    // Tab out of the date, as the window's note asks.
    void leaveDate() {
        // Leaving the date fills the office list, which the tests then read.
        window.setFocus(ctl::kFrom);
        window.focusNext();
    }
};

// Shared by both summary tests; each appends its rows, rule and total.
const std::vector<std::string> kSummaryHeading{"", "", "", "KOLVA BOwise consolidation List for 08/12/2026", dashes(78),
                                               " Sl.No.|Office Name                              |  Amount Rs.   ",
                                               dashes(78)};

TEST_F(LedgerBranchReport, AHeadOfficeListsItsCreditsPerAccount) {
    // default_po_name holds its category fourth: it is read by name.
    leaveDate();
    // Each branch office is listed once, though AMBARI has two accounts.
    EXPECT_EQ(window.control(ctl::kCombo).items, (std::vector<std::string>{"AMBARI B.O", "KESLI B.O"}));
    EXPECT_EQ(window.focus(), ctl::kCombo);
    window.pressEnter(ctl::kCombo);
    EXPECT_TRUE(window.control(ctl::kOk).enabled);
    window.click(ctl::kDetail);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    const std::vector<std::string> expected{
        "", "", "", "KOLVA List for AMBARI B.O  BO for 08/12/2026", dashes(88),
        " Sl.No.|  Account      |  Depositors Name                         |      Amount     ",
        "       |   Number      |                                          |       Rs.   ", dashes(88),
        R("1", 7) + R("1001", 16) + "  " + L("ASHA DEVI", 37) + R("3.5", 16),
        R("2", 7) + R("1002", 16) + "  " + L("A NAME LONGER THAN THIRTY FIVE CHAR", 37) + R("20.4", 16), dashes(86),
        std::string(24, ' ') + R("23.90", 15), dashes(86)};
    EXPECT_EQ(world.report(kBranchDetailFile), fileOf(expected));
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(LedgerBranchReport, SummaryAddsTheCreditsOfAccountsOfNoBranchOffice) {
    leaveDate();
    window.click(ctl::kSummary);
    window.click(ctl::kOk);
    auto expected = kSummaryHeading;
    // Head office summary: AMBARI 23.9, KESLI's scheme credit 1, and the 4.25 of the account of no
    // branch office under SO, for 29.15; KESLI's Part2 credit is not counted here.
    expected.insert(expected.end(), {R("1", 7) + "  " + L("AMBARI B.O", 37) + R("23.9", 15),
                                     R("2", 7) + "  " + L("KESLI B.O", 37) + R("1", 15),
                                     R("3", 7) + "  " + L("SO", 37) + R("4.25", 15), dashes(79),
                                     std::string(46, ' ') + R("29.15", 15), dashes(79)});
    EXPECT_EQ(world.report(kBranchSummaryFile), fileOf(expected));
}

TEST_F(LedgerBranchReport, ASubOfficeTakesItsPartTwoCredits) {
    // Makes the office a sub office, so the summary takes Part2 credits instead.
    world.category("S");
    leaveDate();
    EXPECT_EQ(window.control(ctl::kCombo).items, (std::vector<std::string>{"AMBARI B.O", "KESLI B.O"}));
    window.click(ctl::kSummary);
    window.click(ctl::kOk);
    auto expected = kSummaryHeading;
    // Only KESLI's 6 and the 4.25 under SO, for 10.25; the Part2 credit of 1002 with an office
    // code appended is left out.
    expected.insert(expected.end(), {R("1", 7) + "  " + L("KESLI B.O", 37) + R("6", 15),
                                     R("2", 7) + "  " + L("SO", 37) + R("4.25", 15), dashes(79),
                                     std::string(46, ' ') + R("10.25", 15), dashes(79)});
    EXPECT_EQ(world.report(kBranchSummaryFile), fileOf(expected));
}

TEST_F(LedgerBranchReport, ADayWithoutCreditsShowsNothing) {
    window.setDate(ctl::kFrom, {std::chrono::year{2026}, std::chrono::December, std::chrono::day{1}});
    leaveDate();
    // Leaving a day without credits shows this message and keeps focus on the date.
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{{"No Transactions is avaialble for this date...", "Export NIC Data", forms::Icon::Information}}));
    EXPECT_EQ(window.focus(), ctl::kFrom);
    window.click(ctl::kDetail);
    // OK is forced on to show that even then nothing is written: the window closes with no report
    // and no file.
    window.control(ctl::kOk).enabled = true;
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    EXPECT_TRUE(world.dialogs.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(world.folder / kBranchDetailFile));
}

}  // namespace
}  // namespace tavrine::reports::office::testing
