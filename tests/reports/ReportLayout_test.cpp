/*
 * Checks writeReport, which streams rows from a result set into a report file laid out by a
 * ReportLayout. The layout gives heading lines, fixed-width columns with value forms, running
 * totals, and closing lines built from those totals, and every line ends in CR LF. The rows come
 * from a small table on the embedded server, with NULLs and an over-long name to reach the edge
 * cases.
 */
#include <gtest/gtest.h>

#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportLayout.h"
#include "sql/PeekedResultSet.h"
#include "sql/embedded/EmbeddedServer.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tavrine::reports {
namespace {

using testsupport::fileText;

// Rows from the embedded server, as every report reads them.
class ReportLayoutTest : public ::testing::Test {
protected:
    ReportLayoutTest() {
        db->execute("create database r");
        db->execute("create table r.dbo.lines (ref varchar(10), name varchar(30), day datetime, amount money)");
        db->execute("insert into r.dbo.lines values ('R1','ANITA','2026-12-01',150.5)");
        db->execute("insert into r.dbo.lines values ('R2',NULL,NULL,0.25)");
        // Two apostrophes are SQL's escape for one, and this name is longer than its column's cut.
        db->execute("insert into r.dbo.lines values ('R3','D''SOUZA LONGNAME','2026-12-13',NULL)");
    }
    std::unique_ptr<sql::ResultSet> rows(const std::string& where = "") {
        return db->query("select ref, name, day, amount from r.dbo.lines " + where + " order by ref");
    }

    testsupport::TempFolder folder{"report-layout"};
    // This is declared after folder, so the folder exists before the server is opened inside it.
    std::unique_ptr<sql::Connection> db = sql::embedded::openAsOwner(folder / "server");
};

ReportLayout lineReport(HeadingWhen when) {
    return {
        .fileName = "lines.txt",
        .heading = {"Lines", dashRule(8)},
        .headingWhen = when,
        .columns = {L("ref", 4), fixed("|"), [] {
                        Column name = L("name", 8, ValueForm::Trimmed);
                        // cut shortens the value to 7 characters, and the field width of 8 then
                        // pads it, so the name keeps one space before the date.
                        name.cut = 7;
                        name.nullText = "NULL";
                        return name;
                    }(),
                    L("day", 11, ValueForm::Date), totalled(R("amount", 8, ValueForm::Amount))},
        .closing = [](const ReportTotals& t) {
            // sums[0] is the only totalled column, amount, and rows counts every data row written.
            return std::vector<std::string>{dashRule(8), std::to_string(t.rows) + " lines" +
                                                             fieldR(formatAmount(t.sums[0].sum(), AmountForm::LeadingZero), 10)};
        },
    };
}

TEST_F(ReportLayoutTest, ColumnsFormsAndExactTotalsFromStreamedRows) {
    auto result = rows();
    const WrittenReport written = writeReport(folder.path(), lineReport(HeadingWhen::BeforeFirstRow), *result);
    EXPECT_EQ(written.totals.rows, 3u);
    // R2 shows nullText for its NULL name and blanks for its NULL date. R3's NULL amount leaves 8
    // spaces, kept at the line end, and is not added, so the total is 150.50 + 0.25 = 150.75,
    // right-aligned in a field of 10.
    EXPECT_EQ(fileText(written.path),
              "Lines\r\n--------\r\n"
              "R1  |ANITA   01/12/2026   150.50\r\n"
              "R2  |NULL                    .25\r\n"
              "R3  |D'SOUZA 13/12/2026         \r\n"
              "--------\r\n3 lines    150.75\r\n");
}

TEST_F(ReportLayoutTest, EmptyReportHasAHeadingOnlyWhenTheLayoutSaysSo) {
    auto none = rows("where ref = 'none'");
    EXPECT_EQ(fileText(writeReport(folder.path(), lineReport(HeadingWhen::BeforeFirstRow), *none).path), "");
    auto again = rows("where ref = 'none'");
    // With Always, an empty result still gets both heading and closing, and the total prints as
    // 0.00 in LeadingZero form.
    EXPECT_EQ(fileText(writeReport(folder.path(), lineReport(HeadingWhen::Always), *again).path),
              "Lines\r\n--------\r\n--------\r\n0 lines      0.00\r\n");
}

TEST_F(ReportLayoutTest, PeekedRowsAreAllWrittenAndAHeadingRepeats) {
    sql::PeekedResultSet peeked(rows());
    ASSERT_FALSE(peeked.empty());
    ReportLayout layout{.fileName = "refs.txt", .heading = {"H"}, .repeatEvery = 2, .repeatHeading = {"again"},
                        .columns = {L("ref", 0)}};
    // The row already peeked is still written, and width 0 writes each value whole. The repeated
    // heading comes after every two data lines, before the next one.
    EXPECT_EQ(fileText(writeReport(folder.path(), layout, peeked).path), "H\r\nR1\r\nR2\r\nagain\r\nR3\r\n");
}

TEST_F(ReportLayoutTest, AnUnknownColumnIsAnError) {
    auto result = rows();
    ReportLayout layout{.fileName = "bad.txt", .columns = {L("nosuch", 3)}};
    // The unknown column surfaces as the SQL library's error, not a report error.
    EXPECT_THROW(writeReport(folder.path(), layout, *result), sql::SqlError);
}

}  // namespace
}  // namespace tavrine::reports
