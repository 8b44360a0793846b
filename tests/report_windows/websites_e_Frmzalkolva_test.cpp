// The website comparison: both lists imported whole or not at all, and the three-section report.
#include "reports/websites/e_Frmzalkolva.h"

#include <fstream>

#include "processing_world.h"
#include "reports/websites/WebsiteWork.h"
#include "xls/WorkbookWriter.h"

namespace tavrine::reports::websites::testing {
namespace {

using processing::testing::dashes;
using processing::testing::fileOf;
using processing::testing::L;
using processing::testing::R;

// Matches the FTO 'sign_MP1_p2w.xml' inserted by the fixture, so that KOLVA entry counts as
// received.
constexpr const char* kReceivedSerial = "6F9619FF-8B86-D011-B42D-00C04FC96401";
constexpr const char* kOtherSerial = "6F9619FF-8B86-D011-B42D-00C04FC96402";
const std::string kHeadingLines = "zAL\r\nPending FTOs\r\n\r\nas on\r\nDate,Date2,FTO,Serial\r\n";

// The fixture receives two FTOs in the post office, sign_MP1_p2w.xml and ZAL-1, before the window
// loads.
struct WebsiteComparison : ::testing::Test {
    processing::testing::ProcessingWorld world;
    e_Frmzalkolva window{world.session, world.dialogs};

    WebsiteComparison() {
        world.fto(std::string("'2026-12-01', '") + kReceivedSerial +
                  "', 1, 10.00, 'sign_MP1_p2w.xml', 'AG', NULL, NULL, NULL, NULL, NULL");
        world.fto(std::string("'2026-12-01', '") + kOtherSerial + "', 1, 10.00, 'ZAL-1', 'AG', NULL, NULL, NULL, NULL, NULL");
        window.load();
    }

    // Written in binary so the CR LF line ends reach the file as given.
    std::filesystem::path csv(const std::string& lines, const char* name = "NotProcessedFiles.csv") {
        const auto path = world.folder / name;
        std::ofstream(path, std::ios::binary) << kHeadingLines << lines;
        return path;
    }
    std::filesystem::path workbook(const std::vector<std::vector<xls::Cell>>& rows, const char* name = "kolva.xls") {
        xls::WorkbookWriter writer;
        writer.addSheet("Sheet1");
        for (const auto& row : rows) writer.addRow(row);
        const auto path = world.folder / name;
        writer.save(path);
        return path;
    }
    // Two heading rows go above the data, so the first data row is row 3 of the sheet, which is
    // how the import's messages number it.
    static std::vector<std::vector<xls::Cell>> kolvaRows(std::vector<std::vector<xls::Cell>> rows) {
        rows.insert(rows.begin(), {{std::string("Sl"), std::string("FTO"), std::string("Agency"), std::string("Nos"),
                                    std::string("Amount")},
                                   {std::string("1"), std::string("2"), std::string("3"), std::string("4"), std::string("5")}});
        return rows;
    }

    // The scripted dialogs answer the next file pick with this path; the test then clicks Browse
    // and Import.
    void importCsv(const std::filesystem::path& file) {
        world.dialogs.pick(file);
        window.click(ctl::kCsvBrowse);
        window.click(ctl::kCsvImport);
    }
    void importXls(const std::filesystem::path& file) {
        world.dialogs.pick(file);
        window.click(ctl::kXlsBrowse);
        window.click(ctl::kXlsImport);
    }
    std::int64_t count(const char* table) {
        return sql::queryScalar(*world.db, std::string("select count(*) from kolvazal.dbo.") + table).toInteger();
    }
};

// Each section opens with an office name line, a blank line, the title with the date, and column
// heads between 63-dash rules. The zAL section heads Received Date and FTO Number; the KOLVA
// sections head FTO Number, Nos and Amount.
std::vector<std::string> sectionHeading(const std::string& title, bool zal) {
    std::vector<std::string> lines{" Office Name :  - ", "", title + "08/12/2026", dashes(63)};
    if (zal)
        lines.insert(lines.end(), {"  Received  |  FTO Number                   ", "    Date    |                               "});
    else
        lines.insert(lines.end(), {"  FTO Number                           |   Nos   |    Amount  ",
                                   "                                       |         |       "});
    lines.push_back(dashes(63));
    return lines;
}

TEST_F(WebsiteComparison, BothListsAndEverySection) {
    // The blank line is skipped, and " ZAL-2 " is trimmed and may carry Date2 and a fifth field.
    // ZAL-1 and sign_MP2_p2w.xml leave Date2 empty, hence the count of 2.
    importCsv(csv(std::string("01/12/2026,,ZAL-1,") + kOtherSerial + "\r\n\r\n02/12/2026,03/12/2026, ZAL-2 ," + kOtherSerial +
                  ",extra\r\n03/12/2026,,sign_MP2_p2w.xml," + kReceivedSerial + "\r\n"));
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"zAL data imported Successfully.....", "",
                                                                        forms::Icon::Information}));
    EXPECT_EQ(count("Ftozalcompare where tdate2 is null"), 2);
    // After a good CSV import, Import is disabled and the workbook step comes next, with Browse
    // focused.
    EXPECT_FALSE(window.control(ctl::kCsvImport).enabled);
    EXPECT_TRUE(window.control(ctl::kXlsBrowse).enabled);
    EXPECT_EQ(window.focus(), ctl::kXlsBrowse);

    // FTO cells are stored as sign_<cell>_p2w.xml after trimming, so " MP2 " becomes
    // sign_MP2_p2w.xml.
    importXls(workbook(kolvaRows({{std::int64_t{1}, std::string("MP1"), std::string("Post Office"), std::int64_t{2}, 1500.5},
                                  {std::int64_t{2}, std::string(" MP2 "), std::string("Post Office"), std::int64_t{3}, 20.0},
                                  {std::int64_t{3}, std::string("MP3"), std::string("Post Office"), std::int64_t{1}, 7.25},
                                  {std::int64_t{4}, std::string("MP4"), std::string("Bank"), std::int64_t{1}, 1.0}})));
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"Kolva  data imported Successfully.....", "",
                                                                        forms::Icon::Information}));
    EXPECT_EQ(count("FTOKOLVACompare where ftonumber = 'sign_MP2_p2w.xml'"), 1);

    window.click(ctl::kReport);
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_FALSE(window.closed());
    std::vector<std::string> expected = sectionHeading("FTO Exists in zal Website but not received in Post office as on ", true);
    // zAL entries not received are ZAL-2 and sign_MP2_p2w.xml. ZAL-1 is in FilesReceived and is
    // left out.
    expected.insert(expected.end(), {L("02/12/2026", 13) + L("ZAL-2", 45), L("03/12/2026", 13) + L("sign_MP2_p2w.xml", 45)});
    for (const auto& line : sectionHeading("FTO Exists in Kolva Website but not received in Post office as on ", false))
        expected.push_back(line);
    // KOLVA entries not received are MP2 and MP3. MP1 is received, and MP4, the Bank row, appears
    // in no section. Amounts drop trailing zeros.
    expected.insert(expected.end(), {L("sign_MP2_p2w.xml", 45) + R("3", 6) + R("20", 14),
                                     L("sign_MP3_p2w.xml", 45) + R("1", 6) + R("7.25", 14)});
    for (const auto& line : sectionHeading("FTO Exists in Kolva Website but not found in zAL website as on ", false))
        expected.push_back(line);
    // KOLVA entries missing from zAL are MP1 and MP3, since MP2 is in the zAL list.
    expected.insert(expected.end(), {L("sign_MP1_p2w.xml", 45) + R("2", 6) + R("1500.5", 14),
                                     L("sign_MP3_p2w.xml", 45) + R("1", 6) + R("7.25", 14)});
    EXPECT_EQ(world.report(kComparisonFile), fileOf(expected));
}

TEST_F(WebsiteComparison, ABadLineIsNamedAndNothingIsImported) {
    importCsv(csv(std::string("01/12/2026,,ZAL-1,") + kOtherSerial + "\r\n"));
    const std::pair<std::string, std::string> bad[] = {
        {"01/12/2026,,ZAL-9\r\n", "has 3 fields instead of at least 4"},
        {"2026-12-01,,ZAL-9," + std::string(kOtherSerial) + "\r\n", "has no date dd/mm/yyyy in its first field"},
        {"01/12/2026,,ZAL-9,not-a-guid\r\n", "has no message serial (a GUID) in its fourth field"},
        {"01/12/2026,,ZAL-9,' or 1=1 --\r\n", "has no message serial (a GUID) in its fourth field"},
    };
    for (const auto& [line, why] : bad) {
        // Browse is enabled by hand so every round can pick a file, whatever state the previous
        // round left.
        window.control(ctl::kCsvBrowse).enabled = true;
        importCsv(csv(std::string("01/12/2026,,ZAL-8,") + kOtherSerial + "\r\n" + line));
        EXPECT_EQ(world.dialogs.messages.back().text, "Line 7 of the zAL file " + why + "; nothing was imported.") << line;
        EXPECT_EQ(count("Ftozalcompare where ftonumber = 'ZAL-1'"), 1) << line;
        EXPECT_EQ(count("Ftozalcompare"), 1) << line;
        EXPECT_TRUE(window.control(ctl::kCsvBrowse).enabled);
    }
}

TEST_F(WebsiteComparison, AnApostropheIsStoredAsTyped) {
    importCsv(csv(std::string("01/12/2026,,O'NEIL-1,") + kOtherSerial + "\r\n"));
    // The apostrophe is kept as typed; the query doubles it only to form the SQL literal.
    EXPECT_EQ(count("Ftozalcompare where ftonumber = 'O''NEIL-1'"), 1);
}

TEST_F(WebsiteComparison, AWorkbookWithoutTheColumnsIsRefused) {
    importCsv(csv(""));
    EXPECT_EQ(count("Ftozalcompare"), 0);  // five heading lines only: an empty list
    // A KOLVA row already in the table must survive both refused workbooks below.
    world.run("insert into kolvazal.dbo.FTOKOLVACompare values (9, 'sign_OLD_p2w.xml', 'Post Office', 1, 1)");
    // Three columns instead of five, so the whole workbook is refused.
    importXls(workbook({{std::string("Sl"), std::string("FTO"), std::string("Agency")}, {std::int64_t{1}, std::string("MP1"), std::string("Post Office")}}));
    EXPECT_EQ(world.dialogs.messages.back().text,
              "The first worksheet of kolva.xls lacks the five columns of the KOLVA list (serial number, FTO number, "
              "agency, number of lines, amount); nothing was imported.");
    EXPECT_EQ(count("FTOKOLVACompare"), 1);
    EXPECT_TRUE(window.control(ctl::kXlsBrowse).enabled);

    // Text sits where the number of lines belongs, in the first data row (row 3).
    importXls(workbook(kolvaRows({{std::int64_t{1}, std::string("MP1"), std::string("Post Office"), std::string("two"), 1.0}})));
    EXPECT_EQ(world.dialogs.messages.back().text,
              "Row 3 of the KOLVA workbook has no number in its number of lines column; nothing was imported.");
    EXPECT_EQ(count("FTOKOLVACompare"), 1);
}

TEST_F(WebsiteComparison, AnEmptyAmountCellIsStoredAsNull) {
    importCsv(csv(""));
    // std::monostate is an empty cell. It becomes a NULL amount while Nos keeps 2.
    importXls(workbook(kolvaRows({{std::int64_t{1}, std::string("MP1"), std::string("Post Office"), std::int64_t{2}, std::monostate{}}})));
    EXPECT_EQ(count("FTOKOLVACompare where amount is null and nos = 2"), 1);
}

// A file not ending in .csv disables Browse. Import then refuses it and enables Browse again,
// after which a proper CSV imports.
TEST_F(WebsiteComparison, AWrongExtensionLetsThePersonChooseAgain) {
    world.dialogs.pick(csv("", "NotProcessedFiles.txt"));
    window.click(ctl::kCsvBrowse);
    EXPECT_FALSE(window.control(ctl::kCsvBrowse).enabled);
    window.click(ctl::kCsvImport);
    EXPECT_EQ(world.dialogs.messages.back(),
              (testsupport::ShownMessage{"Please select Excel file...       ", "Data transfer", forms::Icon::Information}));
    EXPECT_TRUE(window.control(ctl::kCsvBrowse).enabled);
    importCsv(csv(""));
    EXPECT_EQ(world.dialogs.messages.back().text, "zAL data imported Successfully.....");
}

TEST_F(WebsiteComparison, AReportWithoutImportingSaysItIsOld) {
    // With no file picked, the path stays empty and Import asks for one, with focus back on
    // Browse.
    world.dialogs.pick(std::nullopt);
    window.click(ctl::kCsvBrowse);
    EXPECT_TRUE(window.control(ctl::kCsvPath).text.empty());
    window.click(ctl::kCsvImport);
    EXPECT_EQ(world.dialogs.messages.back(),
              (testsupport::ShownMessage{"Please select the Excel file...       ", "Data transfer", forms::Icon::Information}));
    EXPECT_EQ(window.focus(), ctl::kCsvBrowse);

    // A report without new imports warns that it is old, but it is still written and shown.
    window.click(ctl::kReport);
    EXPECT_EQ(world.dialogs.messages.back(),
              (testsupport::ShownMessage{"You are seeing Old report. For latest report download related data from zAL "
                                         "and KOLVA.....",
                                         "Data transfer", forms::Icon::Information}));
    ASSERT_EQ(world.dialogs.reports.size(), 1u);
    EXPECT_EQ(world.report(kComparisonFile), "");  // empty lists: every section is left out
}

}  // namespace
}  // namespace tavrine::reports::websites::testing
