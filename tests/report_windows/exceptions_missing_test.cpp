// Missing ledger postings, office by office and FTO by FTO, against each office's own ledger.
#include "reports/exceptions/FrmJunk.h"

#include "app/settings/LocalStore.h"
#include "db/CreateTable.h"
#include "exceptions_world.h"
#include "sibling/SiblingTables.h"

namespace tavrine::reports::exceptions::testing {
namespace {

struct MissingPostings : ::testing::Test {
    ExceptionWorld world;

    MissingPostings() {
        auto store = app::LocalStore::open(world.folder.path(), true);
        store.execute("create table if not exists pos (pocode text, poname text, dbname text, ob integer)");
        store.execute("delete from pos");
        store.execute("insert into pos values ('PO1', 'OFFICE ONE', 'offa', 1), ('PO2', 'OFFICE TWO ', ' offb', 1), "
                      "('PO3', 'LEFT OUT', 'offc', 0)");
        for (const char* database : {"offa", "offb"}) {
            world.run(std::string("create database ") + database);
            world.run(db::createTableSql(sibling::officeLedger(database)));
        }
        credit("offa", "11", "10", "DN");
        credit("offa", "22", "5", "DN");  // one credit for two lines
        credit("offb", "44", "3", "CR");  // not a credit of the scheme

        world.header("'2026-12-01'", 1, "FTOA", "5", "0", "NULL", "'P'", "'2026-12-08 10:00'");
        world.line(1, "R1", "POSTED", "PO1", "10", "'P'", "NULL", "11");
        world.line(1, "R2", "TWICE ONE", "PO1", "5", "'P'", "NULL", "22");
        world.line(1, "R3", "TWICE TWO", "PO1", "5", "'P'", "NULL", "22");
        world.line(1, "R4", "MISSING ONE", "PO1", "7", "'P'", "NULL", "33");
        world.line(1, "R5", "MISSING TWO", "PO2", "3", "'P'", "NULL", "44");
        world.line(1, "R6", "NOT LOOKED AT", "PO3", "1", "'P'", "NULL", "55");
        world.line(1, "R7", "REJECTED", "PO1", "9", "'I'", "NULL", "88");
        world.header("'2026-12-01'", 2, "FTOB", "1", "0", "NULL", "'P'", "'2026-12-08 23:00'", "FilesReceived_archive");
        world.line(2, "R8", "ARCHIVED", "PO2", "2.5", "'P'", "NULL", "66", "WorkerRecords_archive");
        world.header("'2026-12-01'", 3, "FTOC", "1", "0", "NULL", "'P'", "'2026-12-07 10:00'");
        world.line(3, "R9", "OTHER DAY", "PO1", "4", "'P'", "NULL", "77");
        world.header("'2026-12-01'", 4, "FTO&D", "1", "0", "NULL", "'P'", "'2026-12-08 11:00'");
        world.line(4, "R10", "ALL POSTED", "PO1", "10", "'P'", "NULL", "11");
    }

    void credit(const std::string& database, const std::string& account, const std::string& amount,
                const std::string& type) {
        world.run("insert into " + database +
                  ".qmr.ledger (acctno, amount, lotdate, remarks, transtype, pocode) values ('" + account + "', " +
                  amount + ", '2026-12-08', 'KOLVS PAYMENT', '" + type + "', 'PO')");
    }

    std::string run(const char* option) {
        return reportOf<FrmJunk>(world, option ? kOfficeMissingFile : kFtoMissingFile, [option](FrmJunk& w) {
            if (option) w.click(option);
        });
    }
};

std::string officeRow(const std::string& account, const std::string& name, const std::string& amount) {
    return R(account, 14) + "  " + L(name, 37) + R(amount, 12);
}

std::vector<std::string> closing(std::size_t width, const std::string& count, const std::string& sum) {
    return {dashes(width), "   No. of Accounts : " + count + " for Rs. " + sum, dashes(width)};
}

TEST_F(MissingPostings, OfficewiseAgainstEachOfficesLedger) {
    std::vector<std::string> expected;
    for (const auto& [database, rows, count, sum] :
         {std::tuple<std::string, std::vector<std::string>, std::string, std::string>{
              "offa", {officeRow("33", "MISSING ONE", "7")}, "1", "7.00"},
          {"offb", {officeRow("66", "ARCHIVED", "2.5"), officeRow("44", "MISSING TWO", "3")}, "2", "5.50"}}) {
        expected.insert(expected.end(),
                        {"", "FTO's  Processed but not posted in " + database + " office for 08/12/2026", dashes(77),
                         " Account       |                                          |    Amount        |",
                         "   Number      |         Depositor's Name                     |                  |",
                         dashes(77)});
        expected.insert(expected.end(), rows.begin(), rows.end());
        const auto close = closing(77, count, sum);
        expected.insert(expected.end(), close.begin(), close.end());
    }
    EXPECT_EQ(run(ctl::kOption1), fileOf(expected));
}

TEST_F(MissingPostings, FtowiseWithTheDayTestedOnTheHeaders) {
    auto heading = [](const std::string& fto) {
        return std::vector<std::string>{
            "", "Posting missing  for FTO : " + fto + " for 08/12/2026", dashes(92),
            " Po Name          |     Account      |                                    |    Amount      |",
            "                  |       Number     |         Depositor's Name               |                |",
            dashes(92)};
    };
    auto row = [](const std::string& office, const std::string& account, const std::string& name,
                  const std::string& amount) { return L(office, 22) + R(account, 14) + "  " + L(name, 37) + R(amount, 12); };
    std::vector<std::string> expected = heading("FTOA");
    expected.push_back(row("OFFICE ONE", "33", "MISSING ONE", "7"));
    expected.push_back(row("OFFICE TWO", "44", "MISSING TWO", "3"));
    for (const auto& text : closing(92, "2", "10.00")) expected.push_back(text);
    for (const auto& text : heading("FTOB")) expected.push_back(text);
    expected.push_back(row("OFFICE TWO", "66", "ARCHIVED", "2.5"));
    for (const auto& text : closing(92, "1", "2.50")) expected.push_back(text);
    EXPECT_EQ(run(nullptr), fileOf(expected));
}

TEST_F(MissingPostings, ADatabaseNameThatIsNoNameIsRefusedAndTheWindowStays) {
    app::LocalStore::open(world.folder.path()).execute("update pos set dbname = 'offa;drop' where pocode = 'PO1'");
    FrmJunk window(world.session, world.dialogs);
    window.load();
    window.click(ctl::kOk);
    EXPECT_FALSE(window.closed());
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0].title, "DV - Utility");
    EXPECT_NE(world.dialogs.messages[0].text.find("offa;drop"), std::string::npos);
}

}  // namespace
}  // namespace tavrine::reports::exceptions::testing
