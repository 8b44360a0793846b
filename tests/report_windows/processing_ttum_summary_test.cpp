// The TTUM summary: processed and rejected counts and exact sums per upload file prepared on a day.
#include "reports/processing/Frm_sum_TTUM.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// Each line call inserts a history row for account 000111 at PO1 with its own reference: R1, R2
// and so on. The counter is a function-local static, so it keeps counting across tests in one
// process.
struct TtumSummaryReport : ::testing::Test {
    ProcessingWorld world;

    void line(const std::string& amount, const char* prepared, const char* status, const char* file, const char* id) {
        static int reference = 0;
        world.transaction("'000111', NULL, '1001', '07/12/2026', '6F9619FF-8B86-D011-B42D-00C04FC964FF', 'R" +
                          std::to_string(++reference) + "', 'PO1', " + amount + ", 'FTO-A', '" + prepared + "', '" +
                          status + "', NULL, NULL, " + file + ", " + id);
    }

    // No option is clicked before OK.
    std::string run() { return reportOf<Frm_sum_TTUM>(world, nullptr, kTtumSummaryFile); }
};

const std::vector<std::string> kHeading{
    "",
    "Summary for TTUM File generated  on 08/12/2026",
    dashes(79),
    " File   | Transaction     |       Processed         |         Rejected        |",
    " Number |     ID          |----------------------------------------------------",
    "        |                 |      Nos  |      Amount |      Nos  |      Amount |",
    dashes(79)};

// File 1 has two processed lines, 0.10 + 0.20 = 0.3, and its ID is cut to 12 characters. File 2
// has one processed and one rejected line, with 5.00 printed as 5. The row prepared on 12/07/2026
// is left out.
TEST_F(TtumSummaryReport, CountsAndExactSumsPerFile) {
    line("0.10", "12/08/2026", "P", "1", "'TXN000000000001AB'");
    line("0.20", "12/08/2026", "P", "1", "'TXN000000000001AB'");
    line("0.30", "12/08/2026", "P", "2", "'T2'");
    line("5.00", "12/08/2026", "I", "2", "NULL");
    // A file with rejected lines only is listed under file number 0.
    line("7.25", "12/08/2026", "I", "3", "NULL");
    line("9.00", "12/07/2026", "P", "1", "'TXN-OLD'");
    auto expected = kHeading;
    expected.push_back(R("0", 7) + "  " + L("", 14) + R("0", 13) + R("0", 15) + R("1", 12) + R("7.25", 13));
    expected.push_back(R("1", 7) + "  " + L("TXN000000000", 14) + R("2", 13) + R("0.3", 15) + R("0", 12) + R("0", 13));
    expected.push_back(R("2", 7) + "  " + L("T2", 14) + R("1", 13) + R("0.3", 15) + R("1", 12) + R("5", 13));
    EXPECT_EQ(run(), fileOf(expected));
}

// The only line is prepared on another day, yet the empty file is still shown, without a message.
TEST_F(TtumSummaryReport, ADayWithoutFilesShowsAnEmptyReport) {
    line("9.00", "12/07/2026", "P", "1", "'TXN-OLD'");
    EXPECT_EQ(run(), "");
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
