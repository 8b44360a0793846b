// The pending status report: staged lines prepared up to a day, in the order chosen.
#include "reports/processing/FrmUnProcessed.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// Four staged lines under one FTO serial. 000901 and 000902 are pending on 08/12/2026; 000903 is
// prepared later and 000904 is already processed.
struct PendingStatusReport : ::testing::Test {
    ProcessingWorld world;

    PendingStatusReport() {
        const std::string fto = ", '6F9619FF-8B86-D011-B42D-00C04FC964FF', ";
        world.transaction("'000901', '5000000009', '1001', '06/12/2026'" + fto +
                          "'R1', 'PO1', 100.00, 'FTO-B', '12/01/2026', 'E', NULL, NULL, NULL, NULL");
        // Has no Tavrine number and an amount of 0.05, which prints as .05.
        world.transaction("'000902', NULL, '1002', '07/12/2026'" + fto +
                          "'R2', 'PO2', 0.05, 'FTO-B', '12/08/2026', 'E', NULL, NULL, NULL, NULL");
        // Prepared after the day, and already processed: not pending on the day.
        world.transaction("'000903', NULL, '1002', '07/12/2026'" + fto +
                          "'R3', 'PO2', 1.00, 'FTO-B', '12/09/2026', 'E', NULL, NULL, NULL, NULL");
        world.transaction("'000904', NULL, '1002', '07/12/2026'" + fto +
                          "'R4', 'PO2', 1.00, 'FTO-B', '12/01/2026', 'P', '2026-12-02', NULL, 1, NULL");
    }

    // There is no per-window step: the default or chosen option decides the order.
    std::string run(const char* option) { return reportOf<FrmUnProcessed>(world, option, kPendingStatusFile); }
};

std::vector<std::string> heading(const std::string& words) {
    return {"",
            "FTO's pending for processing in TavrineBridge Tool  as on 08/12/2026 Order By " + words,
            dashes(85),
            " Prepared  |FTO Number            | SOL ID | Dorvanipost | Tavrine    |  Amount     |",
            "  Date     |                      |        |  Number     | Number     |             | ",
            dashes(85)};
}

const std::string kFirst = L("06/12/2026", 13) + L("FTO-B", 23) + L("1001", 9) + L("000901", 16) + L("5000000009", 11) +
                           R("100.00", 12);
// The empty Tavrine field keeps its 11 columns.
const std::string kSecond = L("07/12/2026", 13) + L("FTO-B", 23) + L("1002", 9) + L("000902", 16) + L("", 11) + R(".05", 12);

TEST_F(PendingStatusReport, ByTavrineAccountAtStart) {
    auto expected = heading("Tavrine Account Numberwise");
    // The null Tavrine number sorts first, so 000902 leads.
    expected.insert(expected.end(), {kSecond, kFirst});
    EXPECT_EQ(run(nullptr), fileOf(expected));
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(PendingStatusReport, ByPreparedDate) {
    auto expected = heading("Prepared Datewise");
    // Prepared 06/12 comes before 07/12.
    expected.insert(expected.end(), {kFirst, kSecond});
    EXPECT_EQ(run(ctl::kOption1), fileOf(expected));
}

// Unlike the pending FTOs report, an empty result shows a message and opens no viewer.
TEST_F(PendingStatusReport, NothingPendingSaysSo) {
    world.run("delete from kolvazal.dbo.TavrineTransactions");
    EXPECT_EQ(run(nullptr), "");
    EXPECT_EQ(world.dialogs.messageTexts(), std::vector<std::string>{"No data found for this date"});
    EXPECT_EQ(world.dialogs.messages.at(0).icon, forms::Icon::None);
    EXPECT_TRUE(world.dialogs.reports.empty());
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
