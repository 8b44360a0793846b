// Workbooks written by WorkbookWriter, read back with the reader.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FileText.h"
#include "support/TempFolder.h"
#include "xls/Workbook.h"
#include "xls/WorkbookWriter.h"

namespace tavrine::xls {
namespace {

class WriteWorkbook : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"tavrine-xls"};
    std::filesystem::path file = folder / "written.xls";
};

TEST_F(WriteWorkbook, CellsAndSheetsReadBackAsWritten) {
    WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow({std::string("dv_account_number"), std::string("sol_id"), std::string("amount"), std::string("name")});
    writer.addRow({std::string("12345678SB0123456789"), std::int64_t{12345678}, 1234.5, std::string("ANITA D'SOUZA")});
    writer.addRow({Cell{}, std::int64_t{-536870912}, -0.25, std::string("Äpfel & Öl")});
    writer.addRow({std::string("गाँव 😀"), std::int64_t{536870912}, 123456789012.0, Cell{}});
    writer.addRow({});
    writer.addSheet("Zweites Blatt");
    writer.addRow({std::string("x")});
    writer.save(file);

    EXPECT_EQ(worksheetNames(file), (std::vector<std::string>{"Sheet1", "Zweites Blatt"}));
    const Sheet sheet = readFirstSheet(file);
    EXPECT_EQ(sheet.header, (std::vector<std::string>{"dv_account_number", "sol_id", "amount", "name"}));
    ASSERT_EQ(sheet.rows.size(), 3u);  // a trailing row without cells is not part of the sheet
    EXPECT_EQ(sheet.rows[0], (std::vector<Cell>{std::string("12345678SB0123456789"), std::int64_t{12345678}, 1234.5,
                                                std::string("ANITA D'SOUZA")}));
    EXPECT_EQ(sheet.rows[1], (std::vector<Cell>{Cell{}, std::int64_t{-536870912}, -0.25, std::string("Äpfel & Öl")}));
    // Whole numbers beyond the compact integer form are stored, and read, as doubles.
    EXPECT_EQ(sheet.rows[2], (std::vector<Cell>{std::string("गाँव 😀"), 536870912.0, 123456789012.0, Cell{}}));
    EXPECT_EQ(readSheet(file, 1).header, std::vector<std::string>{"x"});
}

TEST_F(WriteWorkbook, LongAndManyStringsSpanContinuationRecords) {
    const std::string longLatin(8000, 'a');
    std::string longWide;
    for (int i = 0; i < 8000; ++i) longWide += "ग";
    WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow({std::string("text"), std::string("again")});
    for (int i = 0; i < 3000; ++i)
        writer.addRow({"line " + std::to_string(i) + " Ö", i % 2 ? std::string("same") : std::string("gleich")});
    writer.addRow({longLatin, longWide});
    writer.addRow({std::string(), longLatin});
    writer.save(file);

    const Sheet sheet = readFirstSheet(file);
    ASSERT_EQ(sheet.rows.size(), 3002u);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(sheet.rows[i][0], Cell{"line " + std::to_string(i) + " Ö"});
        ASSERT_EQ(sheet.rows[i][1], Cell{std::string(i % 2 ? "same" : "gleich")});
    }
    // Compared as booleans: a failure would otherwise print 8,000 characters.
    EXPECT_TRUE(sheet.rows[3000] == (std::vector<Cell>{longLatin, longWide}));
    EXPECT_EQ(kindOf(sheet.rows[3001][0]), CellKind::Empty);
    EXPECT_TRUE(sheet.rows[3001][1] == Cell{longLatin});
}

TEST_F(WriteWorkbook, FullSheetOf65536RowsNeedsExtraFatListsAndReadsBack) {
    WorkbookWriter writer;
    writer.addSheet("Sheet1");
    const std::string padding(34, 'p');
    for (std::int64_t r = 0; r < 65536; ++r)
        writer.addRow({"a" + std::to_string(r) + padding, r, "b" + std::to_string(r) + padding});
    EXPECT_THROW(writer.addRow({std::string("one too many")}), std::invalid_argument);
    writer.save(file);

    // More than 109 FAT sectors: the header's list is continued in DIFAT sectors.
    const std::string bytes = testsupport::fileText(file);
    ASSERT_GT(bytes.size(), 76u);
    EXPECT_GT(static_cast<unsigned char>(bytes[72]), 0u) << "DIFAT sectors";

    const Sheet sheet = readFirstSheet(file);
    ASSERT_EQ(sheet.rows.size(), 65535u);
    EXPECT_EQ(sheet.header[0], "a0" + padding);
    EXPECT_EQ(sheet.rows.back(), (std::vector<Cell>{"a65535" + padding, std::int64_t{65535}, "b65535" + padding}));
    EXPECT_EQ(sheet.rows[40000][1], Cell{std::int64_t{40001}});
}

TEST_F(WriteWorkbook, RefusesWhatAnExcel97WorkbookCannotHold) {
    WorkbookWriter writer;
    EXPECT_THROW(writer.addRow({std::string("no sheet yet")}), std::invalid_argument);
    for (const char* name : {"", "Accounts:2024", "a/b", "a\\b", "why?", "a*", "[x]", "a name of thirty-two characters!"})
        EXPECT_THROW(writer.addSheet(name), std::invalid_argument) << name;
    writer.addSheet("Thirty-one characters exactly..");
    EXPECT_THROW(writer.addSheet("THIRTY-ONE characters exactly.."), std::invalid_argument);
    EXPECT_THROW(writer.addRow(std::vector<Cell>(257, std::string("x"))), std::invalid_argument);
    EXPECT_THROW(writer.addRow({std::string("ok"), std::string(8001, 'x')}), std::invalid_argument);
    writer.addRow(std::vector<Cell>(256, std::string("x")));
    writer.addRow({std::string(8000, 'x')});
    writer.save(file);
    const Sheet sheet = readFirstSheet(file);
    EXPECT_EQ(sheet.header.size(), 256u);
    ASSERT_EQ(sheet.rows.size(), 1u);  // the refused rows left nothing behind
    EXPECT_EQ(displayText(sheet.rows[0][0]).size(), 8000u);
}

TEST_F(WriteWorkbook, EmptyWorkbookHasOneEmptySheetAndFailedSaveLeavesNoFile) {
    WorkbookWriter writer;
    writer.save(file);
    const Sheet sheet = readFirstSheet(file);
    EXPECT_EQ(sheet.name, "Sheet1");
    EXPECT_TRUE(sheet.header.empty());

    const auto unwritable = folder / "no-such-folder" / "book.xls";
    EXPECT_THROW(writer.save(unwritable), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(unwritable.parent_path()));
}

}  // namespace
}  // namespace tavrine::xls
