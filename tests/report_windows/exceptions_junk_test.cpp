// Junk account numbers: the report of the open lines that carry one, and their repair.
#include "reports/exceptions/FrmDiff.h"

#include "exceptions_world.h"

namespace tavrine::reports::exceptions::testing {
namespace {

struct JunkAccounts : ::testing::Test {
    ExceptionWorld world;
    const std::string longFto = std::string(40, 'J');

    JunkAccounts() {
        world.header("'2026-12-01'", 1, longFto, "5", "50", "NULL", "NULL", "NULL");
        world.header("'2026-12-01'", 2, "ANSWERED", "1", "1", "'" + serial(99) + "'", "NULL", "NULL");
        world.line(1, "R1", "TEN DIGITS", "PO1", "1", "NULL", "NULL", "1234567890");
        world.line(1, "R2", "ELEVEN DIGITS IN ALL", "PO1", "2.5", "NULL", "NULL", "12345678901");
        world.line(1, "R3", "LETTERS", "PO1", "3", "NULL", "NULL", "ABC");
        // The same junk value in a processed line and in an answered FTO's open line stays.
        world.line(1, "R4", "PROCESSED", "PO1", "4", "'P'", "'2026-12-02'", "ABC");
        world.line(2, "R5", "ANSWERED", "PO1", "5", "NULL", "NULL", "ABC");
    }

    std::string accountOf(const std::string& ref) {
        auto rows = world.db->query("select rtrim(WorkerAccount) from kolvazal.dbo.WorkerRecords where ReferenceNo = '" +
                                    ref + "'");
        EXPECT_TRUE(rows->next());
        return rows->at(0).toText();
    }
};

std::string row(const std::string& fto, const std::string& ref, const std::string& name, const std::string& account,
                const std::string& amount) {
    return R(fto, 37) + R("01/12/2026", 12) + "  " + L(ref, 30) + L(name, 17) + L("", 17) + R(account, 20) + "  " +
           amount;
}

TEST_F(JunkAccounts, ReportsThenRepairsOnlyTheListedLines) {
    const std::string text = reportOf<FrmDiff>(world, kJunkFile);
    const std::vector<std::string> expected{
        "",
        "FTO's  Received with Junk account Number as on 08/12/2026",
        dashes(148),
        " FTOnumber                            |Transdate |Referenceno                  |Workername     | Poname      "
        "| Workeraccount         | Amount                                          |    Amount        |",
        dashes(148),
        row(longFto.substr(0, 35), "R2", "ELEVEN DIGITS I", "12345678901", "2.5"),
        row(longFto.substr(0, 35), "R3", "LETTERS", "ABC", "3"),
    };
    EXPECT_EQ(text, fileOf(expected));
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0].text, kJunkWarning);
    EXPECT_EQ(world.dialogs.messages[0].title, "DV - Utility");

    EXPECT_EQ(accountOf("R1"), "1234567890");
    EXPECT_EQ(accountOf("R2"), "123456789");
    EXPECT_EQ(accountOf("R3"), "123456789");
    EXPECT_EQ(accountOf("R4"), "ABC");
    EXPECT_EQ(accountOf("R5"), "ABC");
    auto stamped = world.db->query(
        "select count(*) from kolvazal.dbo.WorkerRecords where RcdChk = "
        "Binary_checksum(MsgSerial,TransDate,ReferenceNo,workername,workeraccount,aMOUNT,'VOTRELMKA@QDZ')");
    ASSERT_TRUE(stamped->next());
    EXPECT_EQ(stamped->at(0).toInteger(), 2);

    // A second run finds nothing, shows the empty report and says nothing.
    EXPECT_EQ(reportOf<FrmDiff>(world, kJunkFile), "");
    EXPECT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.reports.size(), 2u);
}

TEST_F(JunkAccounts, AFailureIsShownAndTheWindowStaysOpen) {
    world.run("drop table kolvazal.dbo.FilesReceived");
    FrmDiff window(world.session, world.dialogs);
    window.load();
    window.click(ctl::kOk);
    EXPECT_FALSE(window.closed());
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0].title, "DV - Utility");
    EXPECT_EQ(world.dialogs.messages[0].text.find("select"), std::string::npos);
    EXPECT_EQ(accountOf("R3"), "ABC");
}

}  // namespace
}  // namespace tavrine::reports::exceptions::testing
