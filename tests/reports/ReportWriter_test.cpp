/*
 * Checks ReportWriter, which opens a report file in a folder and writes CR LF lines. It holds back
 * its heading until the first data line, can repeat a heading every so many data lines, and
 * returns the file's path on close.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportWriter.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tavrine::reports {
namespace {

using testsupport::fileText;

class ReportWriterTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"report-writer"};
};

TEST_F(ReportWriterTest, HeadingComesOnlyBeforeTheFirstDataLine) {
    ReportWriter report(folder.path(), "ftostatus.txt");
    report.setHeading({std::string(kOfficeNameLine), "", "Title 02/01/2015", dashRule(5), "A|B", dashRule(5)});
    report.dataLine(fieldL("x", 3) + fieldR("1", 3));
    report.dataLine("second");
    // totals writes its text between two rules of the width asked for. Only dataLine counts toward
    // the total, so the count is 2.
    report.totals("Total", 5);
    EXPECT_EQ(report.dataLineCount(), 2u);
    auto path = report.close();
    EXPECT_EQ(path, folder / "ftostatus.txt");
    EXPECT_EQ(fileText(path),
              " Office Name :  - \r\n\r\nTitle 02/01/2015\r\n-----\r\nA|B\r\n-----\r\n"
              "x    1\r\nsecond\r\n-----\r\nTotal\r\n-----\r\n");
}

TEST_F(ReportWriterTest, ReportWithoutDataHasNoHeading) {
    ReportWriter report(folder.path(), "empty.txt");
    report.setHeading({"Title", dashRule(3)});
    EXPECT_FALSE(report.hasDataLines());
    // Without a data line the heading is never written, and the file stays empty.
    EXPECT_EQ(fileText(report.close()), "");

    ReportWriter always(folder.path(), "always.txt");
    always.setHeading({"Title"});
    // writeHeading writes the heading at once, and the data line after it does not write it again.
    always.writeHeading();
    always.dataLine("row");
    EXPECT_EQ(fileText(always.close()), "Title\r\nrow\r\n");
}

TEST_F(ReportWriterTest, LongReportsRepeatTheirHeadingEveryPage) {
    ReportWriter report(folder.path(), "long.txt");
    report.setHeading({"H"});
    report.repeatHeadingEvery(2, {"", "R"});
    for (int i = 1; i <= 5; ++i) report.dataLine(std::to_string(i));
    // The repeat goes before the third and fifth lines and never after the last one.
    EXPECT_EQ(fileText(report.close()), "H\r\n1\r\n2\r\n\r\nR\r\n3\r\n4\r\n\r\nR\r\n5\r\n");
}

TEST_F(ReportWriterTest, FileIsWrittenAnew) {
    std::ofstream(folder / "r.txt") << "an older and much longer report\n";
    ReportWriter report(folder.path(), "r.txt");
    report.line("new");
    report.emptyLines(2);
    report.rule(2);
    // The older, longer content is gone, so the file is truncated when it is opened.
    EXPECT_EQ(fileText(report.close()), "new\r\n\r\n\r\n--\r\n");
}

TEST_F(ReportWriterTest, UnwritableFolderIsAnError) {
    // The file is opened by the constructor, so a missing folder fails at once.
    EXPECT_THROW(ReportWriter(folder / "missing", "r.txt"), ReportFileError);
}

}  // namespace
}  // namespace tavrine::reports
