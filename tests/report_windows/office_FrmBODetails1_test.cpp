// The accounts paid per office in the financial year 2014-15 against a table of the NIC database.
#include "reports/office/FrmBODetails1.h"

#include "office_world.h"
#include "reports/office/OfficeWork.h"
#include "sql/embedded/EmbeddedServer.h"

namespace tavrine::reports::office::testing {
namespace {

// FTOs, payment lines of several offices and NIC rows, built so that each side has offices the
// other lacks.
struct NicComparison : ::testing::Test {
    OfficeWorld world;

    NicComparison() {
        // A signed FTO and an unsigned one, with lines of several offices.
        world.fto("'2014-05-01', '6F9619FF-8B86-D011-B42D-00C04FC96411', 5, 50.00, 'sign_A_p2w.xml', 'AG', NULL, 'P', "
                  "NULL, '2014-05-02', NULL");
        world.fto("'2014-05-01', '6F9619FF-8B86-D011-B42D-00C04FC96412', 1, 10.00, 'B_p2w.xml', 'AG', NULL, 'P', NULL, "
                  "'2014-05-02', NULL");
        // Adds a line to the FTO whose serial ends in the given two digits, with the given stamp
        // as its processing time.
        const auto line = [&](const char* serial, const char* reference, const char* pocode, const char* account,
                              const char* stamp) {
            world.workerLine(std::string("'6F9619FF-8B86-D011-B42D-00C04FC964") + serial + "', '01/05/2014', '" + reference +
                             "', 'W', '" + pocode + "', 10.00, 'P', '" + stamp + "', '" + account + "', NULL, NULL, NULL");
        };
        // 46201601 has accounts 501 twice and 502 inside the year, so it counts 2 local accounts.
        line("11", "A1", "46201601", "501", "2014-05-02 10:00:00");
        line("11", "A2", "46201601", "501", "2014-06-02 10:00:00");  // the same account again
        line("11", "A3", "46201601", "502", "2015-03-31 10:00:00");  // the last day of the year
        line("11", "A4", "46202301", "601", "2014-04-01 00:00:00");  // its first moment
        line("11", "A5", "46202301", "602", "2014-03-31 10:00:00");  // the year before
        line("11", "A6", "46202301", "603", "2015-04-01 00:00:00");  // the year after
        line("12", "B1", "46203001", "701", "2014-05-02 10:00:00");  // unsigned FTO
        // Adds one NIC row per call; rows of one office count separately, whatever their account.
        const auto nic = [&](const char* office, int ho) {
            world.run(std::string("insert into kolva_nic.dbo.NIC_462001 (dorvani_code, ho_code, account_no) values ('") +
                      office + "', " + std::to_string(ho) + ", 'X')");
        };
        nic("46201601", 462001);
        // A second row for 46204101 makes its NIC count 2.
        nic("46204101", 462001);
        nic("46204101", 462001);
        nic("46204501", 999999);  // another head office's record
    }
};

TEST_F(NicComparison, EveryOfficeOfEitherSideWithItsDifference) {
    FrmBODetails1 window(world.session, world.dialogs);
    window.load();
    // The date box is disabled, and OK stays off until a table is chosen with Enter.
    EXPECT_FALSE(window.control(ctl::kFrom).enabled);
    ASSERT_EQ(window.control(ctl::kCombo).items, (std::vector<std::string>{kNicTable}));
    EXPECT_EQ(window.control(ctl::kCombo).text, kNicTable);
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
    window.pressEnter(ctl::kCombo);
    EXPECT_EQ(window.focus(), ctl::kOk);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    const std::string text = world.report(kNicCompareFile);
    const std::vector<std::string> heading{"", "", "",
                                           "Kolva Account comparison list with Local database with NIC data  on 08/12/2026",
                                           dashes(56), " POCode        | No.of A/c | No.of A/c |  Diff in   ",
                                           "               |  Local DB |  NIC DB   |   A/c      ", dashes(56)};
    // 46201601: 2 local accounts (501 once, and 502), 1 NIC row, difference 1.
    const std::string both = L("46201601", 16) + R("2", 11) + R("1", 12) + R("1", 13);
    // 46202301: only 601 falls inside the year, and there is no NIC row. 46203001 of the unsigned
    // FTO and 46204501 of the other head office get no row at all.
    const std::string localOnly = L("46202301", 16) + R("1", 11) + R("0", 12) + R("1", 13);
    // 46204101: no local lines and 2 NIC rows, so local minus NIC is -2.
    const std::string nicOnly = L("46204101", 16) + R("0", 11) + R("2", 12) + R("-2", 13);
    // Totals add the rows above: 2+1+0=3 local, 1+0+2=3 NIC, difference 0.
    const std::string totals = "Total " + std::string(10, ' ') + R("3", 11) + R("3", 12) + R("0", 13);
    // The server gives the offices of a full join in an order of its own.
    EXPECT_TRUE(text.starts_with(fileOf(heading))) << text;
    EXPECT_TRUE(text.ends_with(fileOf({dashes(86), totals, dashes(86)}))) << text;
    for (const auto& row : {both, localOnly, nicOnly}) EXPECT_NE(text.find("\r\n" + row + "\r\n"), std::string::npos) << row;
    // 8 heading lines, 3 office rows and 3 footer lines make 14 line ends, so no other office row
    // appears.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
}

TEST_F(NicComparison, OnlyATableOfTheListIsCompared) {
    FrmBODetails1 window(world.session, world.dialogs);
    window.load();
    // Texts that are not the listed table name, including ones that carry an extra statement, must
    // be refused by the list check.
    for (const char* typed : {"x; drop table y", "NIC_462001]; drop table y --"}) {
        window.edit(ctl::kCombo, typed);
        window.pressEnter(ctl::kCombo);
        window.click(ctl::kOk);
        EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"Choose a table of the NIC database from the list.", "Message", forms::Icon::Information}));
        EXPECT_FALSE(window.closed());
    }
    EXPECT_TRUE(world.dialogs.reports.empty());
    // The NIC table still has its four rows, so none of the typed text ran as a statement.
    EXPECT_EQ(sql::queryScalar(*world.db, "select count(*) from kolva_nic.dbo.NIC_462001").toInteger(), 4);
}

TEST_F(NicComparison, ATableWithoutOfficesOnEitherSideShowsNothing) {
    // With no lines and no NIC rows, neither side has an office.
    world.run("delete from kolvazal.dbo.WorkerRecords");
    world.run("delete from kolva_nic.dbo.NIC_462001");
    FrmBODetails1 window(world.session, world.dialogs);
    window.load();
    window.pressEnter(ctl::kCombo);
    window.click(ctl::kOk);
    // OK leaves the window open and writes no report when there is nothing to compare.
    EXPECT_FALSE(window.closed());
    EXPECT_TRUE(world.dialogs.reports.empty());
}

TEST_F(NicComparison, AnEmptyNicDatabaseIsReportedOnLoading) {
    // Dropping the only table leaves the NIC database empty, which loading reports before anything
    // can be chosen.
    world.run("drop table kolva_nic.dbo.NIC_462001");
    FrmBODetails1 window(world.session, world.dialogs);
    window.load();
    EXPECT_EQ(world.dialogs.messages, (std::vector<testsupport::ShownMessage>{{"No tables found to extract...",
                                                                               "Export NIC Data", forms::Icon::Information}}));
    EXPECT_FALSE(window.control(ctl::kCombo).enabled);
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
}

// A server on which the NIC database was never restored.
TEST(NicComparisonWithoutNicDatabase, AsksForItAndComparesNothing) {
    // A fresh server with only the sa password set: no sibling world, and so no NIC database.
    testsupport::TempFolder folder{"tavrine-nic"};
    sibling::setSaPassword(*sql::embedded::openAsOwner(folder / "server"), processing::testing::kPassword);
    app::Session session;
    session.programFolder = folder.path();
    session.serverName = std::string(sql::kEmbeddedServerName);
    session.sharedPassword = processing::testing::kPassword;
    testsupport::ScriptedDialogs dialogs;
    dialogs.setNow(kDay);
    FrmBODetails1 window(session, dialogs);
    window.load();
    EXPECT_EQ(dialogs.messages, (std::vector<testsupport::ShownMessage>{
                                    {"Kindly restore the database shared by NIC in the name 'Kolva_NIC' and then retry...",
                                     "Export NIC Data", forms::Icon::Information}}));
    EXPECT_TRUE(window.control(ctl::kCombo).items.empty());
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
    // The fixture's table name, typed by hand, is still refused because the list is empty.
    window.edit(ctl::kCombo, "NIC_462001");
    window.pressEnter(ctl::kCombo);
    window.click(ctl::kOk);
    EXPECT_EQ(dialogs.messages.back().text, "Choose a table of the NIC database from the list.");
    EXPECT_FALSE(window.closed());
    EXPECT_TRUE(dialogs.reports.empty());
}

}  // namespace
}  // namespace tavrine::reports::office::testing
