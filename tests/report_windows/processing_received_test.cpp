// The received-data report of mapped offices: one section per FTO not yet taken up, the window
// staying open, and failures naming the statement first.
#include "reports/processing/Frmrecdrpt.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// The single FTO expected in the report, kept as a quoted SQL literal so it can be spliced
// straight into the fto and workerLine value lists.
constexpr const char* kOpenFto = "'6F9619FF-8B86-D011-B42D-00C04FC96401'";

struct ReceivedReport : ::testing::Test {
    ProcessingWorld world;
    Frmrecdrpt window{world.session, world.dialogs};

    ReceivedReport() {
        // PO2 gets a NULL Sol_id, so line R4 (99.00 at PO2) of the open FTO is expected to be
        // absent from the report.
        world.run("insert into kolvazal.dbo.Poinfo (Pocode, POName, Sol_id) values ('PO1', 'ONE', '1001'), "
                  "('PO2', 'TWO', NULL), ('PO3', 'THREE', '1003')");
        // Values follow the column order of ProcessingWorld::fto. This FTO has Tdate2 set and
        // DateUpd NULL, while FTO-TAKEN below has the reverse.
        world.fto("'2026-12-05', " + std::string(kOpenFto) +
                  ", 4, 1.00, 'FTO-OPEN', 'AGENCY', NULL, NULL, NULL, NULL, '2026-12-06'");
        // Taken up already, and one whose lines are all in an office without a SOL ID.
        world.fto("'2026-12-05', '6F9619FF-8B86-D011-B42D-00C04FC96402', 1, 1.00, 'FTO-TAKEN', 'AGENCY', NULL, NULL, "
                  "NULL, '2026-12-06', NULL");
        // Its only line, R6, is at PO2, the office without a SOL ID, so no section is expected for
        // it.
        world.fto("'2026-12-05', '6F9619FF-8B86-D011-B42D-00C04FC96403', 1, 1.00, 'FTO-UNMAPPED', 'AGENCY', NULL, "
                  "NULL, NULL, NULL, NULL");
        // Worker lines follow workerLine's column order: serial, date, reference, name, post code,
        // amount, two NULLs, account, then three NULLs.
        for (const char* line : {"'R1', 'A', 'PO1', 150.50, NULL, NULL, '000111'", "'R2', 'B', 'PO3', 0.25, NULL, NULL, '000333'",
                                 "'R3', 'C', 'PO1', 10.00, NULL, NULL, '000100'", "'R4', 'D', 'PO2', 99.00, NULL, NULL, '000222'"})
            world.workerLine(std::string(kOpenFto) + ", '05/12/2026', " + line + ", NULL, NULL, NULL");
        world.workerLine("'6F9619FF-8B86-D011-B42D-00C04FC96402', '05/12/2026', 'R5', 'E', 'PO1', 1.00, NULL, NULL, "
                         "'000555', NULL, NULL, NULL");
        world.workerLine("'6F9619FF-8B86-D011-B42D-00C04FC96403', '05/12/2026', 'R6', 'F', 'PO2', 1.00, NULL, NULL, "
                         "'000666', NULL, NULL, NULL");
        // Loaded once per test, before any click, so each test starts from the window's opening
        // state.
        window.load();
    }
};

TEST_F(ReceivedReport, OpensWithTodayAndWithoutTheWaitLine) {
    // The date comes from the scripted dialogs' fixed day and is shown as dd/mm/yyyy.
    EXPECT_EQ(window.control(ctl::kToday).caption, "08/12/2026");
    EXPECT_FALSE(window.control(ctl::kPleaseWait).visible);
}

TEST_F(ReceivedReport, OneSectionPerOpenFtoAndTheWindowStaysOpen) {
    window.click(ctl::kView);
    // Rows are sorted by post code, then account, so 000100 comes before 000111. Amounts lose
    // trailing zeros, so 150.50 becomes 150.5. The total row counts 3 lines and sums 10 + 150.5 +
    // 0.25 = 160.75.
    const std::vector<std::string> expected{"",
                                            "Kolva Data received for CBS Offices ",
                                            dashes(47),
                                            " Dorvani            Account          Amount   ",
                                            " Post Code           Number              ",
                                            dashes(47),
                                            L("PO1", 16) + R("000100", 14) + R("10", 15),
                                            L("PO1", 16) + R("000111", 14) + R("150.5", 15),
                                            L("PO3", 16) + R("000333", 14) + R("0.25", 15),
                                            dashes(47),
                                            std::string(16, ' ') + R("3", 14) + R("160.75", 15),
                                            dashes(47)};
    EXPECT_EQ(world.report(kReceivedFile), fileOf(expected));
    EXPECT_FALSE(window.closed());
    EXPECT_FALSE(window.control(ctl::kPleaseWait).visible);  // the work is done
    EXPECT_EQ(window.control(ctl::kPleaseWait).caption, "Processing please wait...");
    // Exactly one report is shown, and the session records its path as the current report.
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_EQ(world.session.currentReport, world.folder / kReceivedFile);
}

TEST_F(ReceivedReport, NoOpenFtoRewritesTheFileEmpty) {
    window.click(ctl::kView);
    // This marks every FTO as taken up. The second View must overwrite the earlier file with empty
    // text rather than leave it, and must still show the report.
    world.run("update kolvazal.dbo.FilesReceived set UpdChk = 1");
    window.click(ctl::kView);
    EXPECT_EQ(world.report(kReceivedFile), "");
    EXPECT_EQ(world.dialogs.reports.size(), 2u);
}

TEST_F(ReceivedReport, AFailureNamesTheStatementThenTheError) {
    world.run("drop table kolvazal.dbo.Poinfo");
    window.click(ctl::kView);
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    const auto& shown = world.dialogs.messages[0];
    EXPECT_EQ(shown.title, "DV - Utility");
    EXPECT_EQ(shown.icon, forms::Icon::Critical);
    // The message must begin with the statement itself and run past the end of "b.msgserial" (11
    // characters), where the error text follows.
    EXPECT_EQ(shown.text.rfind("  select  ftonumber,tdate2,a.MsgSerial as msgserial", 0), 0u) << shown.text;
    EXPECT_GT(shown.text.size(), shown.text.find("b.msgserial") + 11);
    EXPECT_FALSE(window.closed());
    // After the failure the window stays usable and can still be closed.
    EXPECT_TRUE(window.control(ctl::kExit).enabled);
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
