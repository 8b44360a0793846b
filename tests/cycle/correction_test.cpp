// The account status window: second lookup, SOL ID check, rejection report and the split.
#include <gtest/gtest.h>

#include "CycleWorld.h"
#include "FailingConnection.h"
#include "cycle/correction/CorrectionWork.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/ExtractionWork.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/ServerSettings.h"

namespace tavrine::cycle {
namespace {

using namespace correction;
using forms::Icon;
using testsupport::ShownMessage;

// The texts as the operator reads them.
const std::string kCompleted = "Completed successfully...";

void stage(CycleWorld& world, int lines, const std::string& solId = "11111111", int firstReference = 0,
           const std::string& status = "E", const std::string& account = "") {
    world.stage(lines, solId, firstReference, status, account);
}

int correct(CycleWorld& world, sql::Connection& connection) {
    app::StatementRunner sql(connection);
    Correction run{.sql = sql, .dialogs = world.dialogs, .programFolder = world.folder.path()};
    return run.run();
}
int correct(CycleWorld& world) { return correct(world, *world.db); }

std::vector<std::int64_t> fileSizes(CycleWorld& world) {
    std::vector<std::int64_t> sizes;
    for (const auto& row : world.rows("select count(*) from kolvazal.dbo.TavrineTrantemp where status = 'E' group by "
                                      "filenumber order by filenumber"))
        sizes.push_back(std::stoll(row[0]));
    return sizes;
}

TEST(CorrectionSplit, FilesOfAtMost5000LinesAndTheirMessage) {
    struct Case {
        int lines;
        std::vector<std::int64_t> files;
        std::string message;
    };
    const Case cases[] = {
        {12345, {5000, 5000, 2345}, "TTUM file will be splitted into 3 files because of huge size..."},
        {5000, {5000}, "Completed successfully..."},
        {5001, {5000, 1}, "TTUM file will be splitted into 2 files because of huge size..."},
        {0, {}, "Completed successfully..."},
    };
    for (const auto& c : cases) {
        CycleWorld world({.lines = 10});
        stage(world, c.lines);
        EXPECT_EQ(correct(world), static_cast<int>(c.files.size()));
        EXPECT_EQ(fileSizes(world), c.files) << c.lines;
        EXPECT_EQ(world.dialogs.messages, (std::vector<ShownMessage>{{c.message, "Info Data", Icon::Information}}));
    }
}

TEST(CorrectionSplit, TheOrderedFormFillsFilesInSolIdAndAccountOrder) {
    CycleWorld world({.lines = 10});
    stage(world, 3000, "22222222", 0);
    stage(world, 3000, "11111111", 5000);
    app::StatementRunner sql(*world.db);
    splitIntoFiles(sql, world.todayLiteral, 2, SplitForm::Ordered);
    EXPECT_EQ(world.count("select count(*) from kolvazal.dbo.TavrineTrantemp where filenumber = 1 and Sol_ID = '11111111'"),
              3000);
    EXPECT_EQ(world.text("select max(TavrineNumber) from kolvazal.dbo.TavrineTrantemp where filenumber = 1 and Sol_ID = '22222222'"),
              "1000002000");
}

TEST(CorrectionSplit, VersionTextChoosesTheStatementForm) {
    EXPECT_EQ(splitFormFor("10.50.1600.1"), SplitForm::Ordered);
    EXPECT_EQ(splitFormFor("9.00.5000.00"), SplitForm::Ordered);
    for (const char* rowCount : {"11.0.2100.60", "8.00.2039", "7.00.1063", "15.0.2000.5", ""})
        EXPECT_EQ(splitFormFor(rowCount), SplitForm::RowCount) << rowCount;
    // The row-count form numbers as many lines on the server.
    CycleWorld world({.lines = 10});
    stage(world, 7000);
    app::StatementRunner sql(*world.db);
    splitIntoFiles(sql, world.todayLiteral, 2, SplitForm::RowCount);
    EXPECT_EQ(fileSizes(world), (std::vector<std::int64_t>{5000, 2000}));
}

TEST(CorrectionSplit, TheServersVersionTextChoosesTheForm) {
    for (const auto& [version, rowCount] : std::vector<std::pair<std::string, bool>>{
             {"11.0.2100.60", true}, {"10.50.1600.1", false}, {"9.00.5000.00", false}, {"8.00.2039", true}}) {
        CycleWorld world({.lines = 10});
        world.stage(10);
        sql::embedded::setServerSetting(world.folder / "server", "productversion", version);
        auto server = sql::embedded::openAsOwner(world.folder / "server");
        server->execute("SET DATEFORMAT mdy");
        FailingConnection refusingRowCount(*server, "SET ROWCOUNT");
        if (rowCount)
            EXPECT_THROW(correct(world, refusingRowCount), sql::SqlError) << version;
        else
            EXPECT_EQ(correct(world, refusingRowCount), 1) << version;
    }
}

TEST(CorrectionSplit, ARerunAfterAnInterruptedSplitTopsFilesUpTo5000) {
    CycleWorld world({.lines = 10});
    stage(world, 12345);
    FailingConnection failing(*world.db, "filenumber = 2 where");
    app::StatementRunner interrupted(failing);
    EXPECT_THROW(splitIntoFiles(interrupted, world.todayLiteral, 3, SplitForm::RowCount), sql::SqlError);
    EXPECT_EQ(correct(world), 3);
    EXPECT_EQ(fileSizes(world), (std::vector<std::int64_t>{5000, 5000, 2345}));
}

TEST(Correction, ImportedMappingsReturnLinesButOperatorRejectionsStay) {
    CycleWorld world({.lines = 40, .unmappedPerMille = 300});
    app::StatementRunner sql(*world.db);
    extraction::Extraction{.sql = sql, .dialogs = world.dialogs, .programFolder = world.folder.path(), .progress = {}}.run();
    const auto unmapped = world.linesOfKind(sibling::AccountKind::Unmapped);
    ASSERT_GE(unmapped.size(), 2U);
    const auto& imported = *unmapped.front();
    const sibling::FtoLine* rejected = nullptr;
    for (const auto* line : unmapped)
        if (line->workerAccount != imported.workerAccount) rejected = line;
    ASSERT_NE(rejected, nullptr);
    const auto mapping = [&](const sibling::FtoLine& line, const std::string& account) {
        const auto solId = sibling::officeSolId(world.ftos.offices[world.beneficiaryOf(line).office]);
        world.db->execute("insert into kolvazal.dbo.Tavrinemaster values (" + sql::quoted(line.workerAccount) + ", " +
                          sql::quoted(solId + "SB" + line.workerAccount) + ", " + sql::quoted(account) +
                          ", '987654321', 'SBGEN', 'SB', " + sql::quoted(solId) + ", 'HOLDER')");
    };
    // A mapping imported since the extraction; a line the operator rejected after its file was made.
    mapping(imported, "3000000001");
    mapping(*rejected, "3000000002");
    const auto where = [](const sibling::FtoLine& line) {
        return " where ReferenceNo = " + sql::quoted(line.referenceNo) + " and Msgserial = " + sql::quoted(line.msgSerial);
    };
    world.db->execute("update kolvazal.dbo.TavrineTrantemp set Remarks = 'Account Closed', filenumber = 2" + where(*rejected));

    correct(world);
    EXPECT_EQ(world.rows("select Status, Remarks, TavrineNumber, filenumber from kolvazal.dbo.TavrineTrantemp" +
                         where(imported)),
              (std::vector<std::vector<std::string>>{{"E", "", "3000000001", "1"}}));
    EXPECT_EQ(world.rows("select Status, Remarks, TavrineNumber, filenumber from kolvazal.dbo.TavrineTrantemp" +
                         where(*rejected)),
              (std::vector<std::vector<std::string>>{{"I", "Account Closed", "", "2"}}));
}

TEST(Correction, MalformedSolIdsAreRejectedEvenWithoutInvalidLines) {
    CycleWorld world({.lines = 10});
    for (const auto& [solId, reference] : std::vector<std::pair<std::string, int>>{
             {"1234567", 0}, {"1234.567", 10}, {"1234,567", 20}, {"12345678", 30}})
        stage(world, 1, solId, reference);
    correct(world);
    EXPECT_EQ(world.rows("select Sol_ID, Status, Remarks, filenumber from kolvazal.dbo.TavrineTrantemp order by ReferenceNo"),
              (std::vector<std::vector<std::string>>{{"1234567", "I", "Invalid SOLID", "0"},
                                                     {"1234.567", "I", "Invalid SOLID", "0"},
                                                     {"1234,567", "I", "Invalid SOLID", "0"},
                                                     {"12345678", "E", "", "1"}}));
}

TEST(Correction, EligibleLinesWithoutAnAccountNeverReachAFile) {
    CycleWorld world({.lines = 10});
    stage(world, 2);
    world.db->execute("update kolvazal.dbo.TavrineTrantemp set TavrineNumber = null, CIF_ID = null where ReferenceNo = 'REF1'");
    correct(world);
    EXPECT_EQ(world.rows("select Status, Remarks, filenumber from kolvazal.dbo.TavrineTrantemp order by ReferenceNo"),
              (std::vector<std::vector<std::string>>{{"I", "Invalid AC Number", "0"}, {"E", "", "1"}}));
}

TEST(Correction, TheWindowRunsOnceAndReportsTheLinesStillInvalid) {
    CycleWorld world({.lines = 30, .unmappedPerMille = 300});
    app::StatementRunner sql(*world.db);
    extraction::Extraction{.sql = sql, .dialogs = world.dialogs, .programFolder = world.folder.path(), .progress = {}}.run();
    world.dialogs.messages.clear();
    world.dialogs.reports.clear();
    const auto invalid = world.staged("Status = 'I'");
    ASSERT_GT(invalid, 0);

    FrmCorrectAcNo window(world.session, world.dialogs);
    window.load();
    ASSERT_TRUE(window.click(correction::ctl::kUpdate));
    EXPECT_EQ(world.dialogs.messages.back().text, kCompleted);
    EXPECT_FALSE(window[correction::ctl::kUpdate].enabled);
    EXPECT_TRUE(window[correction::ctl::kExit].enabled);
    ASSERT_EQ(world.dialogs.reports.size(), 1U);
    const std::string& report = world.dialogs.reports[0].text;
    const std::string heading = "\r\nFTOs received with invalid account numbers / SOLID for " +
                                dayFirst(dateOf(world.today)) + "\r\n" + std::string(130, '-') + "   \r\n" +
                                " Dorvani         | Holder Name                       |  POCode        | FTO Number    "
                                "         | Amount  | Remarks \r\n" +
                                " A/c. No.        |                                   |                |              "
                                "          |  Rs.    |\r\n" +
                                std::string(130, '-') + "\r\n";
    EXPECT_EQ(report.substr(0, heading.size()), heading);
    std::size_t lines = 0;
    for (std::size_t at = heading.size(); (at = report.find("  Invalid AC Number\r\n", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(static_cast<std::int64_t>(lines), invalid);
    EXPECT_EQ(world.staged("Status = 'E' and filenumber = 1"), world.staged("Status = 'E'"));
}

}  // namespace
}  // namespace tavrine::cycle
