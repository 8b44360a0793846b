// The processed report: the lines processed or rejected on one day, in the order chosen, with
// the office-wise listing repeating its headings at each change of office.
#include "reports/processing/FrmProcessed.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// Column headers shared by every order; the office-wise order repeats them for each office.
const std::string kHeadings1 = " Transdate |FTO Number            | SOL ID | Dorvanipost | Tavrine    |  Amount     |";
const std::string kHeadings2 = "           |                      |        |  Number     | Number     |             | ";

std::string title(const std::string& words) {
    return "FTO's Processed in TavrineBridge Tool  on 08/12/2026 Order By " + words;
}

// Every fixture line has transdate 07/12/2026 and FTO-A, so rows differ only in these four fields.
std::string row(const char* sol, const char* dorvani, const char* tavrine, const char* amount) {
    return L("07/12/2026", 13) + L("FTO-A", 23) + L(sol, 9) + L(dorvani, 16) + L(tavrine, 11) + R(amount, 12);
}

struct ProcessedReport : ::testing::Test {
    ProcessingWorld world;

    // Lines of 08/12/2026 that are processed (P) or rejected (I) are listed. The stamps at
    // 00:00:00 and 23:59:30 show that both ends of the day count.
    ProcessedReport() {
        const char* serial = "'6F9619FF-8B86-D011-B42D-00C04FC964FF'";
        const std::string common = std::string(", '07/12/2026', ") + serial;
        world.transaction("'000111', '5000000001', '1001'" + common +
                          ", 'R1', 'PO1', 0.50, 'FTO-A', '12/08/2026', 'P', '2026-12-08 10:00:00', NULL, 1, 'TXN1'");
        // Rejected in the last minute of the day, with no Tavrine account.
        world.transaction("'000222', NULL, '1002'" + common +
                          ", 'R2', 'PO2', 1234.56, 'FTO-A', '12/08/2026', 'I', '2026-12-08 23:59:30', 'Account closed', "
                          "1, NULL");
        world.transaction("'000333', '5000000003', '1001'" + common +
                          ", 'R3', 'PO1', 10.00, 'FTO-A', '12/08/2026', 'P', '2026-12-08 00:00:00', NULL, 2, 'TXN2'");
        // Another day, and a line still staged: neither is listed.
        world.transaction("'000444', '5000000004', '1001'" + common +
                          ", 'R4', 'PO1', 7.00, 'FTO-A', '12/07/2026', 'P', '2026-12-07 12:00:00', NULL, 1, 'TXN0'");
        // Status E, so the line is still staged.
        world.transaction("'000555', NULL, '1001'" + common +
                          ", 'R5', 'PO1', 9.00, 'FTO-A', '12/08/2026', 'E', NULL, NULL, NULL, NULL");
    }

    // reportOf receives no per-window step here.
    std::string run(const char* option) { return reportOf<FrmProcessed>(world, option, kProcessedFile); }
};

TEST_F(ProcessedReport, ListsTheDaysLinesInTheChosenOrder) {
    // The title rule has 84 dashes and the rule under the headers has 85.
    const std::vector<std::string> heading{"", title("Tavrine Account Numberwise"), dashes(84), kHeadings1, kHeadings2,
                                           dashes(85)};
    auto expected = heading;
    // The rejected line has no Tavrine number and sorts first; the rest follow in account order.
    expected.push_back(row("1002", "000222", "", "1234.56"));
    expected.push_back(row("1001", "000111", "5000000001", ".50"));
    expected.push_back(row("1001", "000333", "5000000003", "10.00"));
    EXPECT_EQ(run(nullptr), fileOf(expected));
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    // The viewer is given the written file, and the session records it as the current report.
    EXPECT_EQ(world.dialogs.reports[0].path, world.folder / kProcessedFile);
    EXPECT_EQ(world.session.currentReport, world.folder / kProcessedFile);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

TEST_F(ProcessedReport, OrdersByDorvanipostAccount) {
    const std::string text = run(ctl::kOption1);
    EXPECT_NE(text.find(title("Dorvanipost Account Numberwise")), std::string::npos);
    // Dorvanipost numbers ascend regardless of status.
    EXPECT_LT(text.find("000111"), text.find("000222"));
    EXPECT_LT(text.find("000222"), text.find("000333"));
}

TEST_F(ProcessedReport, OfficewiseRepeatsTheHeadingsAtEachNewOffice) {
    // The block repeated for each office: title, rules and headers.
    const std::vector<std::string> block{title("Solidwise"), dashes(84), kHeadings1, kHeadings2, dashes(85)};
    // A single empty line opens the file, and only once.
    std::vector<std::string> expected{""};
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back(row("1001", "000111", "5000000001", ".50"));
    expected.push_back(row("1001", "000333", "5000000003", "10.00"));
    // Office 1001 closes with 73 dashes and three empty lines before office 1002's block.
    expected.insert(expected.end(), {dashes(73), "", "", ""});
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back(row("1002", "000222", "", "1234.56"));
    EXPECT_EQ(run(ctl::kOption3), fileOf(expected));
}

TEST_F(ProcessedReport, ADayWithoutLinesSaysSoAndShowsNoReport) {
    // Built directly so that the date can be moved before OK.
    FrmProcessed window(world.session, world.dialogs);
    window.load();
    // 09/12/2026 has no processed or rejected lines.
    window.setDate(ctl::kFrom, {2026y, std::chrono::December, 9d});
    window.click(ctl::kOk);
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{{"No data found for this date", "", forms::Icon::None}}));
    EXPECT_TRUE(world.dialogs.reports.empty());
    // The file is still written, though empty, but it is not shown, and the window closes.
    EXPECT_TRUE(std::filesystem::exists(world.folder / kProcessedFile));
    EXPECT_EQ(world.report(kProcessedFile), "");
    EXPECT_TRUE(window.closed());
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
