// The pending FTOs report: FTOs of either tray not yet processed, with the office name line
// heading the report.
#include "reports/processing/FrmPending.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// Longer than the 70 columns of the FTO number field.
const std::string kLongFto(80, 'X');

// Five FTOs: three pending (one of them only in the backup tray) and two that must not appear.
struct PendingFtosReport : ::testing::Test {
    ProcessingWorld world;

    PendingFtosReport() {
        world.fto("'2026-12-05', '6F9619FF-8B86-D011-B42D-00C04FC96401', 3, 150.50, 'FTOB0001', 'AGENCY', NULL, NULL, "
                  "NULL, NULL, NULL");
        // Only in the backup tray, with a number longer than its field.
        world.fto("'2026-12-01', '6F9619FF-8B86-D011-B42D-00C04FC96402', 2, 20.00, '" + kLongFto +
                      "', 'AGENCY', NULL, NULL, NULL, NULL, NULL",
                  "FilesReceivedback");
        // No received date or count.
        world.fto("NULL, '6F9619FF-8B86-D011-B42D-00C04FC96403', NULL, NULL, 'FTOC', 'AGENCY', NULL, NULL, NULL, NULL, "
                  "NULL");
        // Processed, and regenerated: not pending.
        world.fto("'2026-12-05', '6F9619FF-8B86-D011-B42D-00C04FC96404', 1, 1.00, 'FTOD', 'AGENCY', NULL, 'P', NULL, "
                  "NULL, NULL");
        // Carries another identifier in the regeneration column, which keeps it out.
        world.fto("'2026-12-05', '6F9619FF-8B86-D011-B42D-00C04FC96405', 1, 1.00, 'FTOE', 'AGENCY', "
                  "'6F9619FF-8B86-D011-B42D-00C04FC96499', NULL, NULL, NULL, NULL");
    }

    std::string run(const char* option) {
        return reportOf<FrmPending>(world, option, kPendingFtosFile,
                                    [](FrmPending& w) { EXPECT_FALSE(w.control(ctl::kFrom).enabled); });
    }
};

std::vector<std::string> heading(const std::string& words) {
    // The office name line comes first, with an empty name around its dash.
    return {" Office Name :  - ",
            "",
            "FTO's Pending for processing  as on 08/12/2026 Order By " + words,
            dashes(100),
            " Received  |                                                                     |    Received      |",
            "   Date    |         FTO Number                                                  |------------------| ",
            "           |                                                                     | Nos  |    Amount |",
            dashes(100)};
}

// 150.50 prints as 150.5.
const std::string kFtoB = L("05/12/2026", 13) + L("FTOB0001", 72) + R("3", 5) + R("150.5", 13);
// A null date, count and amount leave their fields blank, padded to width.
const std::string kFtoC = L("", 13) + L("FTOC", 72) + R("", 5) + R("", 13);
// The number is cut to 70 characters and followed by two spaces instead of padding.
const std::string kLong = L("01/12/2026", 13) + kLongFto.substr(0, 70) + "  " + R("2", 5) + R("20", 13);

// FTOB0001, then FTOC, then the X run: ordered by FTO number across both trays.
TEST_F(PendingFtosReport, ByFtoNumberAtStartFromBothTrays) {
    auto expected = heading("FTO Numberwise");
    expected.insert(expected.end(), {kFtoB, kFtoC, kLong});
    EXPECT_EQ(run(nullptr), fileOf(expected));
}

// The null date sorts first, then 01/12 and 05/12.
TEST_F(PendingFtosReport, ByReceivedDate) {
    auto expected = heading("Received Datewise");
    expected.insert(expected.end(), {kFtoC, kLong, kFtoB});
    EXPECT_EQ(run(ctl::kOption1), fileOf(expected));
}

// With both trays empty the viewer still opens, on an empty file, and no message appears.
TEST_F(PendingFtosReport, NothingPendingShowsAnEmptyReport) {
    world.run("delete from kolvazal.dbo.FilesReceived");
    world.run("delete from kolvazal.dbo.FilesReceivedback");
    EXPECT_EQ(run(nullptr), "");
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
