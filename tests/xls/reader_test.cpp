// Reading the committed test workbooks, and refusing files that are not readable workbooks.
#include <gtest/gtest.h>

#include <fstream>

#include "support/FileText.h"
#include "support/TempFolder.h"
#include "xls/BiffGlobals.h"
#include "xls/CompoundFile.h"
#include "xls/Workbook.h"
#include "xls/WorkbookWriter.h"
#include "XlsFixtures.h"

namespace tavrine::xls {
namespace {

using testing::xlsFixture;
using Reason = WorkbookError::Reason;

const std::vector<std::string> kAccountHeader{"dv_account_number", "Tavrine_Account_number", "Cif_id", "Product_name",
                                              "product_type", "sol_id", "name"};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ReadWorkbook, AccountSheetGivesHeaderTextCellsAndNumericSolIds) {
    const Sheet sheet = readFirstSheet(xlsFixture("accounts-holder-names.xls"));
    EXPECT_EQ(sheet.name, "Sheet1");
    EXPECT_EQ(sheet.header, kAccountHeader);
    ASSERT_EQ(sheet.rows.size(), 3u);
    const std::vector<Cell>& first = sheet.rows[0];
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[0], Cell{std::string("12345678SB0123450030")});
    EXPECT_EQ(first[1], Cell{std::string("3000000030")});
    EXPECT_EQ(first[5], Cell{std::int64_t{12345678}});
    EXPECT_EQ(first[6], Cell{std::string("ANITA D'SOUZA")});
    EXPECT_EQ(kindOf(sheet.rows[1][6]), CellKind::Empty);
}

TEST(ReadWorkbook, CellKindsAndSheetNames) {
    EXPECT_EQ(worksheetNames(xlsFixture("cell-kinds.xls")), (std::vector<std::string>{"Kinds", "Zweites Blatt"}));
    const Sheet sheet = readFirstSheet(xlsFixture("cell-kinds.xls"));
    EXPECT_EQ(sheet.name, "Kinds");
    // Dimensions are counts: one header row and one line of seven columns.
    ASSERT_EQ(sheet.header.size(), 7u);
    ASSERT_EQ(sheet.rows.size(), 1u);
    const std::vector<Cell> expected{std::string("1000"), std::int64_t{12345678}, 1234.5, 123456789012.0,
                                     std::string("2024-01-31"), Cell{}, std::string("Äpfel & Öl")};
    EXPECT_EQ(sheet.rows[0], expected);
    EXPECT_EQ(displayText(sheet.rows[0][3]), "123456789012");
    const Sheet second = readSheet(xlsFixture("cell-kinds.xls"), 1);
    EXPECT_EQ(second.header, std::vector<std::string>{"x"});
    EXPECT_TRUE(second.rows.empty());
}

TEST(ReadWorkbook, OnlyTheFirstSheetCountsEvenWhenItIsEmpty) {
    const Sheet first = readFirstSheet(xlsFixture("accounts-empty-first-sheet.xls"));
    EXPECT_EQ(first.name, "Sheet1");
    EXPECT_TRUE(first.header.empty());
    EXPECT_TRUE(first.rows.empty());
    EXPECT_EQ(first.column("dv_account_number"), std::nullopt);
    EXPECT_EQ(readSheet(xlsFixture("accounts-empty-first-sheet.xls"), 1).rows.size(), 4u);
}

TEST(ReadWorkbook, ColumnsFoundInAnyOrderAndLetterCase) {
    const Sheet sheet = readFirstSheet(xlsFixture("accounts-reordered-upper-case.xls"));
    for (std::size_t i = 0; i < kAccountHeader.size(); ++i)
        EXPECT_EQ(sheet.column(kAccountHeader[i]), kAccountHeader.size() - 1 - i) << kAccountHeader[i];
    EXPECT_EQ(sheet.rows[0][6], Cell{std::string("12345678SB0123456789")});
    EXPECT_EQ(readFirstSheet(xlsFixture("accounts-missing-name-column.xls")).column("name"), std::nullopt);
}

TEST(ReadWorkbook, ExtensionInCapitalsAndOverlongCellsAreReadAsTheyAre) {
    EXPECT_EQ(readFirstSheet(xlsFixture("accounts-capital-extension.XLS")).rows.size(), 4u);
    const Sheet sheet = readFirstSheet(xlsFixture("accounts-long-holder-name.xls"));
    EXPECT_GT(displayText(sheet.rows.back()[6]).size(), 100u);
}

// The compound file of a workbook with no worksheet: the workbook records and nothing else.
std::string workbookWithoutSheets() {
    std::string stream;
    appendBof(stream, Substream::Globals);
    appendWorkbookFormatting(stream);
    appendEof(stream);
    return compoundFile(u"Workbook", stream);
}

// A workbook whose shared strings span several records, one of them claiming extended data
// that lies far beyond the file. FreeXL follows that length unchecked and crashes in-process.
std::string workbookWithRunawayString(const std::filesystem::path& folder) {
    WorkbookWriter writer;
    writer.addSheet("Sheet1");
    for (int i = 0; i < 1000; ++i) writer.addRow({"text" + std::to_string(100000 + i)});
    writer.save(folder / "plain.xls");
    std::string bytes = testsupport::fileText(folder / "plain.xls");
    const std::size_t at = bytes.find(std::string("\x0A\x00\x00", 3) + "text100010");
    if (at != std::string::npos) bytes[at + 2] = 0x04;  // the string's flags: extended data follows
    return bytes;
}

TEST(ReadWorkbook, RefusesWhatItCannotReadWithAClearReason) {
    testsupport::TempFolder folder("tavrine-xls");
    writeBytes(folder / "empty.xls", "");
    writeBytes(folder / "document.xls", compoundFile(u"WordDocument", std::string(5000, 'x')));
    writeBytes(folder / "encrypted-newer.xls", compoundFile(u"EncryptedPackage", std::string(5000, 'x')));
    writeBytes(folder / "no-sheets.xls", workbookWithoutSheets());
    const std::string clean = testsupport::fileText(xlsFixture("accounts-clean.xls"));
    writeBytes(folder / "truncated.xls", clean.substr(0, clean.size() / 2));
    writeBytes(folder / "runaway-string.xls", workbookWithRunawayString(folder.path()));
    std::filesystem::create_directory(folder / "folder.xls");

    const struct {
        std::filesystem::path file;
        Reason reason;
        std::string message;
    } cases[] = {
        {folder / "missing.xls", Reason::Missing, "The file \"" + (folder / "missing.xls").string() + "\" does not exist."},
        {folder / "folder.xls", Reason::Unreadable, "cannot be read"},
        {xlsFixture("not-a-workbook.xls"), Reason::NotAWorkbook,
         "The file \"" + xlsFixture("not-a-workbook.xls").string() + "\" is not an Excel 97-2003 workbook (.xls)."},
        {folder / "empty.xls", Reason::NotAWorkbook, "is not an Excel 97-2003 workbook"},
        {xlsFixture("newer-workbook.xls"), Reason::NotAWorkbook, "newer Excel workbook (.xlsx)"},
        {folder / "document.xls", Reason::NotAWorkbook, "is not an Excel 97-2003 workbook"},
        {xlsFixture("password.xls"), Reason::Encrypted, "is protected by a password"},
        {folder / "encrypted-newer.xls", Reason::Encrypted, "is protected by a password"},
        {folder / "truncated.xls", Reason::Damaged, "is damaged or incomplete and cannot be read."},
        {folder / "runaway-string.xls", Reason::Damaged, "is damaged or incomplete"},
        {folder / "no-sheets.xls", Reason::NoWorksheet, "has no worksheet."},
    };
    for (const auto& c : cases) {
        try {
            readFirstSheet(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.reason(), c.reason) << c.file << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Cut and scrambled copies of a real workbook: each is read or refused with a WorkbookError,
// never a crash or another exception.
TEST(ReadWorkbook, DamagedCopiesAreReadOrRefusedNeverCrash) {
    testsupport::TempFolder folder("tavrine-xls");
    const std::string original = testsupport::fileText(xlsFixture("accounts-invalid-lines.xls"));
    ASSERT_GT(original.size(), 4096u);
    std::vector<std::string> variants;
    for (std::size_t length = 0; length < original.size(); length += 61) variants.push_back(original.substr(0, length));
    std::uint32_t state = 12345;
    const auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (int i = 0; i < 400; ++i) {
        std::string bytes = original;
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int k = 0; k < changes; ++k) {
            // Half of the changes fall into the header and the sector tables, where they do the most harm.
            const std::size_t at = (i % 2 == 0) ? next() % 512 : next() % bytes.size();
            bytes[at] = static_cast<char>(next() >> 8);
        }
        variants.push_back(std::move(bytes));
    }
    std::size_t refused = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const auto file = folder / ("variant-" + std::to_string(i) + ".xls");
        writeBytes(file, variants[i]);
        try {
            readFirstSheet(file);
        } catch (const WorkbookError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, variants.size() / 4);
}

}  // namespace
}  // namespace tavrine::xls
