/*
 * Tests the account map import window and the importAccounts work behind it, on the embedded
 * server world with the head office mapped to SOL ID 12345678. Most tests drive the window through
 * importFile, which chooses office, mode and workbook and then clicks Ok. They then compare the
 * shown messages, the exact Tavrinemaster rows, the report files written into the program folder
 * and the local store. Workbooks come from the fixtures folder in the source tree, or are written
 * by the test with WorkbookWriter. Two wrappers near the end record whether a transaction is open
 * while any dialog shows, to check that none is.
 */
#include <gtest/gtest.h>

#include "MappingWorld.h"
#include "app/settings/LocalStore.h"
#include "app/settings/LocalWorkTables.h"
#include "cycle/accountimport/AccountImportWork.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "sibling/AccountWorkbook.h"
#include "xls/WorkbookWriter.h"

namespace tavrine::cycle {
namespace {

using forms::Icon;
using testsupport::ShownMessage;
namespace ctl = accountimport::ctl;
namespace fs = std::filesystem;

// This is the office the fixture maps and importFile picks by default.
constexpr const char* kHeadOffice = "KOLVAPUR H.O";
constexpr const char* kTitle = "Tavrine Bridge Tool";
// The fixture workbooks are read from the source tree, not copied next to the test binary.
const fs::path kFixtures = fs::path(TAVRINE_SOURCE_DIR) / "tests" / "fixtures" / "xls";

// Blanks are added on the right up to width, and a longer value is left unchanged. For example,
// pad("NULL", 15) gives NULL followed by 11 blanks.
std::string pad(const std::string& value, std::size_t width) {
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

// This is the rule line the import reports use above and below their headings.
const std::string kDash154(154, '-');

struct AccountImport : MappingWorld, ::testing::Test {
    std::unique_ptr<Frmzalkolva> form;

    // MappingWorld loads every office unmapped, so the head office is the only one with a SOL ID.
    // The fixed clock gives the stamp 090320261405 in the report file names below.
    AccountImport() {
        mapOffice(kHeadOffice, "12345678");
        dialogs.setNow(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{9}}, 14,
                       5);
    }

    // Consecutive repeats are skipped, so the list holds each step once in the order shown.
    std::vector<std::string> progress;  // what the progress label showed while it was visible

    Frmzalkolva& open() {
        form = std::make_unique<Frmzalkolva>(session, dialogs);
        form->load();
        // The observer records a caption only while the label is visible and only when it differs
        // from the last one recorded.
        form->observe([this] {
            const auto& label = form->control(ctl::kProgress);
            if (label.visible && (progress.empty() || progress.back() != label.caption)) progress.push_back(label.caption);
        });
        return *form;
    }
    // Chooses the office, the mode and the workbook, then clicks Ok.
    void importFile(const fs::path& workbook, bool replace = false, const std::string& office = kHeadOffice) {
        // Error reports close the window, so a later call reopens it before choosing again.
        if (!form || form->closed()) open();
        form->select(ctl::kOffice, office);
        // Enter confirms the office. The window checks the name at this point, and a refused name
        // leaves Browse disabled.
        form->pressEnter(ctl::kOffice);
        // kNew chooses the replace mode before the workbook is browsed for.
        if (replace) form->click(ctl::kNew);
        // The pick is queued before Browse so that the file dialog returns this path.
        dialogs.pick(workbook);
        form->click(ctl::kBrowse);
        form->click(ctl::kOk);
    }
    // Every column of every row is joined by "|", one line per row, ordered by Tavrine number, so
    // whole maps can be compared exactly.
    std::string map() {
        std::string all;
        auto rows = db->query("select * from kolvazal.dbo.Tavrinemaster order by Tavrine_Account_Number");
        while (rows->next()) {
            for (std::size_t i = 0; i < rows->columns().size(); ++i) all += rows->at(i).toText() + "|";
            all += "\n";
        }
        return all;
    }
    std::int64_t mapped() { return count("select count(*) from kolvazal.dbo.Tavrinemaster"); }
    // Values are inserted by column position: old number 9, full number solId + "SB9", the given
    // Tavrine number, CIF 1, product SBGEN/SBA, the SOL ID and the holder EARLIER.
    void insertMapping(const std::string& tavrine, const std::string& solId) {
        db->execute("insert into kolvazal.dbo.Tavrinemaster values ('9', '" + solId + "SB9', '" + tavrine +
                    "', '1', 'SBGEN', 'SBA', '" + solId + "', 'EARLIER')");
    }
    // This is an information message under the tool's title, the form most outcomes use.
    static ShownMessage said(const std::string& text) { return {text, kTitle, Icon::Information}; }
};

TEST_F(AccountImport, CleanSheetImportsEverySavingsLineAndResetsTheWindow) {
    importFile(kFixtures / "accounts-clean.xls");
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{said("Tavrine  data imported Successfully.....")}));
    // The old number is the full number less its SOL ID and "SB". For example, 12345678SB3456789
    // is stored as 3456789.
    EXPECT_EQ(map(),
              "0123456789|12345678SB0123456789|3000000001|500000001|SBGEN|SBA|12345678|SITA YADAV|\n"
              "0123456790|12345678SB0123456790|3000000002|500000002|SBGEN|SBA|12345678|MOHAN SINGH|\n"
              "3456789|12345678SB3456789|3000000003|500000003|SBGEN|SBA|12345678|GEETA KUMAR|\n"
              "1234567890|12345678SB1234567890|3000000004|500000004|SBGEN|SBA|12345678|RAJU MEENA|\n");
    // After a success the window stays open and resets: path cleared, Browse and New off, office
    // choice on, progress hidden.
    Frmzalkolva& w = *form;
    EXPECT_FALSE(w.closed());
    EXPECT_EQ(w[ctl::kPath].text, "");
    EXPECT_FALSE(w[ctl::kBrowse].enabled);
    EXPECT_FALSE(w[ctl::kNew].enabled);
    EXPECT_TRUE(w[ctl::kOffice].enabled);
    EXPECT_FALSE(w[ctl::kProgress].visible);
    // This is the filter the file dialog received.
    EXPECT_EQ(dialogs.filters, (std::vector<std::string>{"Excel files(*.xls)|*.xls|"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"Processing plase wait....",
                                                  "Processing plase wait.... reading the workbook",
                                                  "Processing plase wait.... checking the sheet",
                                                  "Processing plase wait.... checking line 1 of 4",
                                                  "Processing plase wait.... loading line 1 of 4"}));
    // After the load the local store has no "temp" table, and its "tempdata" table holds the four
    // sheet lines.
    auto store = app::LocalStore::open(folder.path());
    EXPECT_FALSE(store.hasTable("temp"));
    EXPECT_EQ(store.rows("select count(*) from tempdata").at(0).at(0), "4");
}

TEST_F(AccountImport, ColumnsAreFoundByNameInAnyOrderAndCase) {
    // Header names here differ in order and letter case from the clean sheet, yet the same four
    // lines load.
    importFile(kFixtures / "accounts-reordered-upper-case.xls");
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(mapped(), 4);
    EXPECT_EQ(text("select HolderName from kolvazal.dbo.Tavrinemaster where Tavrine_Account_Number = '3000000003'"),
              "GEETA KUMAR");
}

TEST_F(AccountImport, HolderNamesKeepTheirApostropheAndAnEmptyOneBecomesA) {
    // An apostrophe in a holder name survives the insert, and an empty name is stored as "A".
    importFile(kFixtures / "accounts-holder-names.xls");
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(text("select HolderName from kolvazal.dbo.Tavrinemaster where Tavrine_Account_Number = '3000000030'"),
              "ANITA D'SOUZA");
    EXPECT_EQ(text("select HolderName from kolvazal.dbo.Tavrinemaster where Tavrine_Account_Number = '3000000031'"), "A");
}

TEST_F(AccountImport, AccountNumbersTypedAsNumbersAreReadAsTheirDigits) {
    // The cells are written as numbers. 3900000001.0 must come back as the digits 3900000001, with
    // no decimal part, and 12345678.0 as SOL ID 12345678.
    xls::WorkbookWriter book;
    book.addSheet("Sheet1");
    book.addRow({std::string("dv_account_number"), std::string("Tavrine_Account_number"), std::string("Cif_id"),
                 std::string("Product_name"), std::string("product_type"), std::string("sol_id"), std::string("name")});
    book.addRow({std::string("12345678SB0123456789"), 3900000001.0, 500000001.0, std::string("SBGEN"), std::string("SBA"),
                 12345678.0, std::string("SITA YADAV")});
    const auto workbook = folder / "numbers.xls";
    book.save(workbook);
    importFile(workbook);
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(map(), "0123456789|12345678SB0123456789|3900000001|500000001|SBGEN|SBA|12345678|SITA YADAV|\n");
}

TEST_F(AccountImport, ElevenCharacterAccountStoresAOneCharacterOldAccount) {
    importFile(kFixtures / "accounts-eleven-character-account.xls");
    // The full number 12345678SB7 has eleven characters, so the old number is the single 7.
    EXPECT_EQ(text("select DV_Account_Number + '/' + F_DV_Account_Number from kolvazal.dbo.Tavrinemaster where "
                   "Tavrine_Account_Number = '3000000040'"),
              "7/12345678SB7");
}

TEST_F(AccountImport, ANonSavingsLineWithTheOfficeSolIdPassesTheOfficeCheck) {
    // Both rows loaded from this sheet carry SOL ID 87654321, and the import still reports
    // success.
    importFile(kFixtures / "accounts-office-only-non-sb.xls");
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(text("select count(*) from kolvazal.dbo.Tavrinemaster where SOL_ID = '87654321'"), "2");
    EXPECT_EQ(mapped(), 2);
}

TEST_F(AccountImport, SheetOfAnotherOfficeIsRefusedAndNothingIsCopied) {
    // Remapping the head office makes the sheet's SOL ID foreign. The refusal comes before any
    // copy, so no tempdata table exists and the window stays open.
    mapOffice(kHeadOffice, "11111111");
    importFile(kFixtures / "accounts-clean.xls");
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{said("This XLS file doesn't related to KOLVAPUR H.O, hence not updated...")}));
    EXPECT_EQ(mapped(), 0);
    EXPECT_FALSE(app::LocalStore::open(folder.path()).hasTable("tempdata"));
    EXPECT_FALSE(form->closed());
}

TEST_F(AccountImport, BlankAndInvalidLinesAreReportedAndNothingIsLoaded) {
    importFile(kFixtures / "accounts-invalid-lines.xls");
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{said("Blank / Invalid data found in Dorvanipost and Tavrine account Number, CIF "
                                              "ID or SOLID hence exits")}));
    // The report name is the fixed stamp. The report is shown through the dialogs and recorded in
    // the session as the current report.
    const fs::path report = folder / "Blank_acno_090320261405.txt";
    ASSERT_EQ(dialogs.reports.size(), 1u);
    EXPECT_EQ(dialogs.reports[0].path, report);
    EXPECT_EQ(session.currentReport, report);
    // Each bad line is laid out as DV account in 26 columns, Tavrine number in 15, CIF in 15, then
    // the SOL ID. The three lines have a nine-digit Tavrine number, a missing one shown as NULL,
    // and a twelve-character SOL ID.
    EXPECT_EQ(testsupport::fileText(report),
              crlf({"", "", "",
                    "Blank / Invalid data found in Tavrine or Dorvanipost account Number,CIF or SOLID in the Kolva Old "
                    "account New account mapping XLS Sheet",
                    kDash154, "                Details in Excel Sheet", kDash154,
                    " DV Account               |Tavrine      |  CIF ID    |   SolID          ",
                    " No. in Tavrine           | Number      |            |              ", kDash154,
                    pad("12345678SB0123450001", 26) + pad("300000005", 15) + pad("500000005", 15) + "12345678",
                    pad("12345678SB0123450002", 26) + pad("NULL", 15) + pad("500000007", 15) + "12345678",
                    pad("123456789012CA0123450003", 26) + pad("3000000008", 15) + pad("500000008", 15) + "123456789012"}));
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(mapped(), 0);
}

TEST_F(AccountImport, NumberTwiceInTheSheetIsReportedEvenAcrossProducts) {
    // The same Tavrine number on a savings line and a current line still counts as a duplicate.
    // The report gives the number padded to 16 and its count.
    importFile(kFixtures / "accounts-duplicate-sb-and-ca.xls");
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{
                  "Duplicate data found in the Kolva Old account New account mapping list itself hence not posted"}));
    EXPECT_EQ(testsupport::fileText(folder / "duplicate_xls_090320261405.txt"),
              crlf({"", "", "Duplicate data found within the Kolva Old account New account mapping list",
                    std::string(39, '-'), "  Tavrine Number    |  Count           ", std::string(39, '-'),
                    pad("3000000002", 16) + "  2"}));
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(mapped(), 0);
}

TEST_F(AccountImport, NumbersAlreadyMappedAreReportedAndNothingIsLoaded) {
    // After the first import (4 rows), one inserted row and the holder-names sheet, the third
    // import finds all four clean numbers already mapped and loads nothing. The expected 8 rows
    // therefore mean the holder-names sheet added 3.
    importFile(kFixtures / "accounts-clean.xls");
    insertMapping("3000000099", "12345678");
    importFile(kFixtures / "accounts-holder-names.xls");
    importFile(kFixtures / "accounts-clean.xls");
    EXPECT_EQ(dialogs.messageTexts().back(),
              "Duplicate data found in the Kolva Old account New account mapping list hence not posted");
    // The database side is: old number 16 wide, full number 26, Tavrine 11, CIF 10, SOL ID 9, then
    // three blanks before the sheet side. The sheet side has the same columns but leaves the SOL
    // ID unpadded.
    const auto dbPart = [](const std::string& old, const std::string& tavrine, const std::string& cif) {
        return pad(old, 16) + pad("12345678SB" + old, 26) + pad(tavrine, 11) + pad(cif, 10) + pad("12345678", 9) + "   ";
    };
    const auto sheetPart = [](const std::string& old, const std::string& tavrine, const std::string& cif) {
        return pad(old, 16) + pad("12345678SB" + old, 26) + pad(tavrine, 11) + pad(cif, 10) + "12345678";
    };
    EXPECT_EQ(testsupport::fileText(folder / "duplicate_090320261405.txt"),
              crlf({"", "", "", "Duplicate data found in the Kolva Old account New account mapping list", kDash154,
                    "                 Details in Database                                      |                Details "
                    "in Excel Sheet",
                    kDash154,
                    " DV            |DV Account               |Tavrine   |  CIF ID |   SolID   | DV            |DV "
                    "Account               |Tavrine   |  CIF ID |   SolID          ",
                    " Account No.   |No. in Tavrine           | Number   |         |           | Account No.   |No. in "
                    "Tavrine           | Number   |         |              ",
                    kDash154,
                    dbPart("0123456789", "3000000001", "500000001") + sheetPart("0123456789", "3000000001", "500000001"),
                    dbPart("0123456790", "3000000002", "500000002") + sheetPart("0123456790", "3000000002", "500000002"),
                    dbPart("3456789", "3000000003", "500000003") + sheetPart("3456789", "3000000003", "500000003"),
                    dbPart("1234567890", "3000000004", "500000004") + sheetPart("1234567890", "3000000004", "500000004")}));
    EXPECT_TRUE(form->closed());
    const std::string holders = map();
    EXPECT_NE(holders.find("ANITA D'SOUZA"), std::string::npos);
    EXPECT_EQ(mapped(), 8);
}

// The real connection, telling whether a transaction is open.
struct WatchedConnection : sql::Connection {
    sql::Connection& real;
    bool open = false;
    // Every call is forwarded to the real connection. Only the open flag is added.
    explicit WatchedConnection(sql::Connection& c) : real(c) {}
    std::int64_t execute(std::string_view tsql) override { return real.execute(tsql); }
    std::unique_ptr<sql::ResultSet> query(std::string_view tsql) override { return real.query(tsql); }
    void close() override { real.close(); }
    bool isOpen() const override { return real.isOpen(); }
    // The comma operator runs the real call first. If it throws, the flag keeps its earlier value.
    void beginTransaction() override { real.beginTransaction(), open = true; }
    void commit() override { real.commit(), open = false; }
    void rollback() override { real.rollback(), open = false; }
};

// Every message, question and report, and whether a transaction was open while it showed.
struct WatchingDialogs : testsupport::ScriptedDialogs {
    const WatchedConnection* connection = nullptr;
    std::vector<std::string> shownInTransaction;
    // connection must be set before the first dialog call, because the flag is read through it.
    void note(const std::string& what) {
        if (connection->open) shownInTransaction.push_back(what);
    }
    void message(const std::string& text, const std::string& title, Icon icon) override {
        note(text);
        ScriptedDialogs::message(text, title, icon);
    }
    forms::Answer ask(const std::string& text, const std::string& title) override {
        note(text);
        return ScriptedDialogs::ask(text, title);
    }
    void showReport(const fs::path& report) override {
        note(report.filename().string());
        ScriptedDialogs::showReport(report);
    }
};

TEST_F(AccountImport, NoTransactionStaysOpenWhileAMessageOrQuestionShows) {
    // Both modes run importAccounts directly. New asks two questions and imports. Append finds
    // 3000000001 already mapped and reports it. Neither may show anything inside a transaction or
    // leave one open.
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "mode New" : "mode Append");
        db->execute("delete from kolvazal.dbo.Tavrinemaster");
        insertMapping("3000000001", "12345678");  // in the sheet: mode Append reports it
        WatchedConnection watched(*db);
        WatchingDialogs watching;
        watching.connection = &watched;
        // The watching dialogs take the fixture's clock, so reports get the same stamp.
        watching.setNow(dialogs.now());
        if (replace) watching.yes("Delete old Data ").yes("After Deletion Data cannot be recovered ");
        app::StatementRunner sql(watched);
        auto store = app::LocalStore::open(folder.path());
        app::LocalWorkTables tables(store);
        const accountimport::ImportPlace place{sql, tables, watching, session};
        const auto outcome = accountimport::importAccounts(
            place, {.office = kHeadOffice, .workbook = kFixtures / "accounts-clean.xls", .replaceMap = replace});
        EXPECT_EQ(outcome, replace ? accountimport::ImportOutcome::Imported : accountimport::ImportOutcome::Reported);
        EXPECT_EQ(watching.shownInTransaction, std::vector<std::string>{});
        EXPECT_FALSE(watched.open);
        // The sheet is unlinked from the local work tables, so the next round starts without this
        // round's sheet.
        tables.unlinkSheet();
    }
}

TEST_F(AccountImport, ModeNewReplacesTheWholeMapAfterTwoYesAnswers) {
    // Rows of both SOL IDs are deleted after the two yes answers: exactly 4 rows remain. The like
    // pattern matches 3000000099.
    insertMapping("3000000099", "12345678");
    insertMapping("3000000098", "87654321");
    dialogs.yes("Delete old Data ").yes("After Deletion Data cannot be recovered ");
    importFile(kFixtures / "accounts-clean.xls", true);
    dialogs.expectAllUsed();
    EXPECT_EQ(dialogs.questions,
              (std::vector<ShownMessage>{{"Delete old Data ", "Info", Icon::Question},
                                         {"After Deletion Data cannot be recovered ", "Info", Icon::Question}}));
    EXPECT_EQ(mapped(), 4);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.Tavrinemaster where Tavrine_Account_Number like '30000000_9'"), 0);
}

TEST_F(AccountImport, NoToEitherQuestionLeavesTheMapUnchangedSilently) {
    // With noAt 0 the first question is declined; with 1 the first is accepted and the second
    // declined. Either way nothing is shown, the map is unchanged and the window stays open.
    for (int noAt = 0; noAt < 2; ++noAt) {
        db->execute("delete from kolvazal.dbo.Tavrinemaster");
        insertMapping("3000000099", "12345678");
        const std::string before = map();
        dialogs.messages.clear();
        if (noAt == 0) dialogs.no("Delete old Data ");
        else dialogs.yes().no("After Deletion Data cannot be recovered ");
        importFile(kFixtures / "accounts-clean.xls", true);
        dialogs.expectAllUsed();
        EXPECT_TRUE(dialogs.messages.empty()) << noAt;
        EXPECT_EQ(map(), before) << noAt;
        EXPECT_FALSE(form->closed());
    }
}

TEST_F(AccountImport, ModeNewWithoutMappingsOfTheSheetsSolIdAsksNothing) {
    // With no mapping carrying the sheet's SOL ID, nothing is asked and the other office's row is
    // kept: 1 + 4 = 5 rows.
    insertMapping("3000000098", "87654321");
    importFile(kFixtures / "accounts-clean.xls", true);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(mapped(), 5);
}

TEST_F(AccountImport, ModeNewWithoutSavingsLinesAsksNothingAndLoadsNothing) {
    insertMapping("3000000099", "12345678");
    const fs::path workbook = folder / "current-accounts.xls";
    xls::WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow({std::string("dv_account_number"), std::string("Tavrine_Account_number"), std::string("Cif_id"),
                   std::string("Product_name"), std::string("product_type"), std::string("sol_id"), std::string("name")});
    // The only line is a current account, so there is nothing to load. The existing mapping stays
    // and no question is asked.
    writer.addRow({std::string("12345678CA0123456789"), std::string("4000000001"), std::string("500000001"),
                   std::string("CAGEN"), std::string("CAA"), std::int64_t{12345678}, std::string("SITA YADAV")});
    writer.save(workbook);
    importFile(workbook, true);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{said("Tavrine data not available.....")}));
    EXPECT_EQ(mapped(), 1);
}

TEST_F(AccountImport, ValueTooLongForTheMapRestoresWhatModeNewDeleted) {
    insertMapping("3000000099", "12345678");
    const std::string before = map();
    dialogs.yes().yes();
    // Row 6 has a holder name too long for the map. The load fails after mode New's deletion, and
    // the map must return to exactly what it was.
    importFile(kFixtures / "accounts-long-holder-name.xls", true);
    dialogs.expectAllUsed();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kTitle);
    EXPECT_NE(dialogs.messages[0].text.find("Row 6 of the sheet: the name value"), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(map(), before);
    EXPECT_FALSE(form->closed());
    dialogs.messages.clear();
    dialogs.yes().yes();
    // A later import on the same window succeeds, so the failure left nothing half-done.
    importFile(kFixtures / "accounts-clean.xls", true);
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(mapped(), 4);
}

TEST_F(AccountImport, BadWorkbooksAreRefusedWithAMessageAndChangeNothing) {
    insertMapping("3000000099", "12345678");
    // snapshot is taken once, and every bad workbook must leave it unchanged.
    const std::string before = snapshot();
    for (const char* name : {"not-a-workbook.xls", "newer-workbook.xls", "password.xls", "accounts-empty-first-sheet.xls",
                             "accounts-missing-name-column.xls"}) {
        dialogs.messages.clear();
        importFile(kFixtures / name);
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(dialogs.messages[0].title, kTitle) << name;
        EXPECT_FALSE(dialogs.messages[0].text.empty()) << name;
        EXPECT_EQ(snapshot(), before) << name;
        EXPECT_FALSE(form->closed()) << name;
        EXPECT_TRUE(form->control(ctl::kOffice).enabled) << name;
    }
    // After the loop, the only message left is the one for the last file.
    EXPECT_EQ(dialogs.messages[0].text, "The first worksheet of accounts-missing-name-column.xls has no column \"name\", hence not updated...");
}

TEST_F(AccountImport, PathNotEndingInLowerCaseXlsIsRefusedAndAnotherCanBeChosen) {
    // The extension check is case-sensitive. After the refusal, focus returns to Browse and a
    // second pick imports normally.
    importFile(kFixtures / "accounts-capital-extension.XLS");
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"Please select Excel file...       ", "Data transfer", Icon::Information}}));
    EXPECT_TRUE(form->control(ctl::kBrowse).enabled);
    EXPECT_EQ(form->focus(), ctl::kBrowse);
    dialogs.pick(kFixtures / "accounts-clean.xls");
    form->click(ctl::kBrowse);
    form->click(ctl::kOk);
    EXPECT_EQ(dialogs.messageTexts().back(), "Tavrine  data imported Successfully.....");
    EXPECT_EQ(mapped(), 4);
}

TEST_F(AccountImport, OfficeNameNotInTheTableAndAMissingPathAreRefused) {
    Frmzalkolva& w = open();
    // The typed name is not in the office table, so Ok refuses it and clears the path.
    w.edit(ctl::kOffice, "NOWHERE S.O");
    w.pressEnter(ctl::kOffice);
    dialogs.pick(kFixtures / "accounts-clean.xls");
    w.click(ctl::kBrowse);
    w.click(ctl::kOk);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{said("No office name selected from drop down box...")}));
    EXPECT_TRUE(w[ctl::kOffice].enabled);
    EXPECT_EQ(w[ctl::kPath].text, "");

    dialogs.messages.clear();
    // Ok is enabled by hand so the empty-path check can be reached. Its text differs from the
    // wrong-extension message by the word "the".
    w[ctl::kOk].enabled = true;
    w.click(ctl::kOk);
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"Please select the Excel file...       ", "Data transfer", Icon::Information}}));
    EXPECT_TRUE(w[ctl::kBrowse].enabled);
    EXPECT_EQ(w.focus(), ctl::kBrowse);
    EXPECT_EQ(mapped(), 0);
}

TEST_F(AccountImport, OfficeWithoutSolIdIsRefusedBeforeTheSheetIsRead) {
    // An office with status 'N' is refused with the officeNotMapped text before the workbook is
    // read.
    db->execute("update kolvazal.dbo.poinfo set status = 'N' where poname = 'DUNDI S.O'");
    importFile(kFixtures / "accounts-clean.xls", false, "DUNDI S.O");
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{said(accountimport::officeNotMapped("DUNDI S.O"))}));
    EXPECT_EQ(mapped(), 0);
}

TEST_F(AccountImport, WithoutMappedOfficesOnlyExitIsUsable) {
    // With no mapped office, a message shows on load and only Exit stays usable.
    db->execute("update kolvazal.dbo.poinfo set status = null, sol_id = null");
    Frmzalkolva& w = open();
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"No Post office Names are mapped as CBS Office...", "Info Data", Icon::Information}}));
    for (const char* name : {ctl::kOffice, ctl::kOk, ctl::kBrowse, ctl::kPath}) EXPECT_FALSE(w[name].enabled) << name;
    EXPECT_TRUE(w.click(ctl::kExit));
    EXPECT_TRUE(w.closed());
}

TEST_F(AccountImport, EmptyOfficeNameIsRefused) {
    Frmzalkolva& w = open();
    // A name of one blank is refused on Enter under the title "Message", and Browse stays off.
    w.edit(ctl::kOffice, " ");
    w.pressEnter(ctl::kOffice);
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"No Postoffice Name  selected...", "Message", Icon::Information}}));
    EXPECT_FALSE(w[ctl::kBrowse].enabled);
}

TEST_F(AccountImport, TheDemoWorldsWorkbookImportsForEveryOffice) {
    // Every demo office is mapped to its SOL ID first. The sibling-written workbook must then load
    // every entry of the demo account map.
    for (const auto& office : ftos.offices) mapOffice(office.poname, sibling::officeSolId(office));
    const fs::path workbook = folder / sibling::kAccountWorkbookName;
    sibling::writeAccountWorkbook(ftos, workbook);
    importFile(workbook);
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"Tavrine  data imported Successfully....."}));
    EXPECT_EQ(mapped(), static_cast<std::int64_t>(ftos.accountMap.size()));
    // In the like pattern, the doubled quote matches one apostrophe, so at least one loaded holder
    // name keeps one.
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.Tavrinemaster where HolderName like '%''%'") >= 1, true);
}

}  // namespace
}  // namespace tavrine::cycle
