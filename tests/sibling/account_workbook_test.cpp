// The bank's account-conversion workbook of the generated world, read back as the import reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

#include "sibling/AccountWorkbook.h"
#include "common/Dates.h"
#include "support/TempFolder.h"
#include "xls/Workbook.h"

namespace tavrine::sibling {
namespace {

using xls::Cell;

// A seeded world of 900 lines is written as one workbook whose sheet holds a row per mapped
// account plus one current account.
TEST(AccountWorkbook, ListsTheMappedAccountsOfEveryOfficeAndOneCurrentAccount) {
    GeneratorOptions options;
    options.seed = 5;
    options.lines = 900;
    options.today = localToday();
    const GeneratedFtos ftos = generateFtos(options);
    testsupport::TempFolder folder("tavrine-sibling");
    const auto file = folder / std::string(kAccountWorkbookName);
    writeAccountWorkbook(ftos, file);

    const xls::Sheet sheet = xls::readFirstSheet(file);
    EXPECT_EQ(sheet.name, "Sheet1");
    EXPECT_EQ(sheet.header, (std::vector<std::string>{"dv_account_number", "Tavrine_Account_number", "Cif_id",
                                                      "Product_name", "product_type", "sol_id", "name"}));
    // rows excludes the header, so the one extra row is the current account.
    ASSERT_EQ(sheet.rows.size(), ftos.accountMap.size() + 1);

    std::set<std::string> mapped;
    for (const AccountMapping& a : ftos.accountMap) mapped.insert(a.coreBankingAccount);
    std::set<std::int64_t> solIds;
    std::size_t savings = 0, withApostrophe = 0;
    std::vector<std::string> nonSavingsNumbers;
    for (const std::vector<Cell>& row : sheet.rows) {
        // The SOL ID column must be an integer cell rather than text, and the first 8 characters
        // of each account number must equal it.
        ASSERT_EQ(xls::kindOf(row[5]), xls::CellKind::Integer);
        solIds.insert(std::get<std::int64_t>(row[5]));
        const std::string account = xls::displayText(row[0]);
        EXPECT_EQ(account.substr(0, 8), xls::displayText(row[5]));
        // Products starting with SB are the savings rows, each carrying a core-banking number from
        // the map. Any other row is the current account.
        if (xls::displayText(row[3]).starts_with("SB")) {
            ++savings;
            EXPECT_TRUE(mapped.contains(xls::displayText(row[1]))) << xls::displayText(row[1]);
            withApostrophe += xls::displayText(row[6]).find('\'') != std::string::npos;
        } else {
            nonSavingsNumbers.push_back(xls::displayText(row[1]));
        }
    }
    EXPECT_EQ(savings, ftos.accountMap.size());
    EXPECT_GE(withApostrophe, 1u);
    ASSERT_EQ(nonSavingsNumbers.size(), 1u);
    // The current account's number is not one of the mapped savings numbers.
    EXPECT_FALSE(mapped.contains(nonSavingsNumbers[0]));

    // Every office's SOL ID is in the sheet, so that each office, mapped with it, passes the
    // import's office check; the accounts the bank did not map are left out.
    for (const Office& office : ftos.offices) EXPECT_TRUE(solIds.contains(std::stoll(officeSolId(office)))) << office.poname;
    const auto unmapped = std::ranges::count_if(ftos.beneficiaries, [](const Beneficiary& b) { return b.kind == AccountKind::Unmapped; });
    EXPECT_GT(unmapped, 0);
    // Every beneficiary is either mapped or of kind Unmapped, and at least one is unmapped.
    EXPECT_EQ(ftos.accountMap.size() + static_cast<std::size_t>(unmapped), ftos.beneficiaries.size());
}

TEST(AccountWorkbook, GivesOneHolderAnApostropheWhenNoneHasOne) {
    // This is a hand-built world with the standard offices and two holders, neither with an
    // apostrophe in the name.
    GeneratedFtos ftos;
    ftos.offices = standardOffices();
    const std::string sol = officeSolId(ftos.offices[1]);
    ftos.accountMap = {{sol + "SB3000001", "3000001", "3000000001", "500000001", "SBGEN", "SBA", sol, "SITA YADAV"},
                       {sol + "SB3000002", "3000002", "3000000002", "500000002", "SBGEN", "SBA", sol, "HARI PAL"}};
    testsupport::TempFolder folder("tavrine-sibling");
    writeAccountWorkbook(ftos, folder / "accounts.xls");
    const xls::Sheet sheet = xls::readFirstSheet(folder / "accounts.xls");
    ASSERT_EQ(sheet.rows.size(), 3u);
    // The first holder's surname is replaced so that the sheet has an apostrophe, while the second
    // is unchanged. The current account follows as the last row, with product CAGEN.
    EXPECT_EQ(sheet.rows[0][6], Cell{std::string("SITA D'SOUZA")});
    EXPECT_EQ(sheet.rows[1][6], Cell{std::string("HARI PAL")});
    EXPECT_EQ(sheet.rows[2][3], Cell{std::string("CAGEN")});
}

// A map too large for one sheet goes out one workbook per office, an office larger than a sheet
// in parts; every line is in exactly one workbook and no sheet passes the limit.
TEST(AccountWorkbook, SplitsAMapLargerThanASheetByOfficeAndThenIntoParts) {
    GeneratorOptions options;
    options.seed = 3;
    options.lines = 400;
    options.today = localToday();
    const GeneratedFtos ftos = generateFtos(options);
    testsupport::TempFolder folder("tavrine-sibling");

    // With the default limit this map fits one workbook named kAccountWorkbookName. Its row count
    // covers the data rows, which are the map plus the current account.
    const auto whole = writeAccountWorkbooks(ftos, folder.path());
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].file, folder / std::string(kAccountWorkbookName));
    EXPECT_EQ(whole[0].office, "KOLVAPUR H.O");
    EXPECT_EQ(whole[0].rows, ftos.accountMap.size() + 1);

    std::map<std::string, std::size_t> perOffice;
    for (const AccountMapping& a : ftos.accountMap) ++perOffice[a.solId];
    // largest is the row count of the biggest office, and the three limits below are derived from
    // it.
    const std::size_t largest = std::ranges::max(perOffice | std::views::values);
    // largest + 2 lets every office fit in one workbook, largest / 2 + 1 splits the biggest office
    // into parts, and 3 makes many small parts.
    for (const std::size_t limit : {largest + 2, largest / 2 + 1, std::size_t{3}}) {
        SCOPED_TRACE(limit);
        testsupport::TempFolder parts("tavrine-sibling");
        const auto workbooks = writeAccountWorkbooks(ftos, parts.path(), limit);
        std::multiset<std::string> numbers;
        std::set<std::string> offices;
        std::size_t currentAccounts = 0;
        for (const AccountWorkbookFile& w : workbooks) {
            const xls::Sheet sheet = xls::readFirstSheet(w.file);
            ASSERT_EQ(sheet.rows.size(), w.rows);
            // The limit counts the header row too, so each sheet holds at most limit - 1 data
            // rows.
            EXPECT_LE(sheet.rows.size() + 1, limit);
            EXPECT_TRUE(w.file.filename().string().starts_with("Tavrine_Accounts_")) << w.file;
            offices.insert(w.office);
            for (const auto& row : sheet.rows) {
                const Office& office = *std::ranges::find(ftos.offices, w.office, &Office::poname);
                // Each row's SOL ID is that of its workbook's office, so no part mixes offices.
                EXPECT_EQ(xls::displayText(row[5]), office.solId) << w.file;
                if (xls::displayText(row[3]).starts_with("SB")) numbers.insert(xls::displayText(row[1]));
                else ++currentAccounts;
            }
        }
        // Across all parts, the current account is written only once.
        EXPECT_EQ(currentAccounts, 1u);
        EXPECT_EQ(offices.size(), perOffice.size());
        if (limit == largest + 2) EXPECT_EQ(workbooks.size(), perOffice.size());
        else EXPECT_GT(workbooks.size(), perOffice.size());
        std::multiset<std::string> expected;
        for (const AccountMapping& a : ftos.accountMap) expected.insert(a.coreBankingAccount);
        // The multiset comparison shows that every mapped number appears in exactly one workbook,
        // none twice and none lost.
        EXPECT_EQ(numbers, expected);
    }
    // A limit of 2 is rejected with invalid_argument, while 3 was accepted above.
    EXPECT_THROW(writeAccountWorkbooks(ftos, folder.path(), 2), std::invalid_argument);
}

TEST(AccountWorkbook, OfficeSolIdsAreEightDigitsAndDistinct) {
    std::set<std::string> seen;
    for (const Office& office : standardOffices()) {
        const std::string& sol = officeSolId(office);
        EXPECT_EQ(sol.size(), 8u);
        // Each SOL ID has 8 characters, and no two standard offices share one.
        EXPECT_TRUE(seen.insert(sol).second) << sol;
    }
    Office withoutSolId = standardOffices()[0];
    withoutSolId.solId.clear();
    // An office with an empty SOL ID is refused with invalid_argument rather than given an empty
    // one.
    EXPECT_THROW(officeSolId(withoutSolId), std::invalid_argument);
}

}  // namespace
}  // namespace tavrine::sibling
