#include "sibling/AccountWorkbook.h"

#include <algorithm>
#include <stdexcept>

#include "xls/WorkbookWriter.h"

namespace tavrine::sibling {

namespace {

using xls::Cell;

const std::vector<Cell> kHeader{std::string("dv_account_number"), std::string("Tavrine_Account_number"),
                                std::string("Cif_id"), std::string("Product_name"), std::string("product_type"),
                                std::string("sol_id"), std::string("name")};

// Core-banking numbers of the generated world start with 30; this one can never collide.
constexpr std::string_view kCurrentAccountNumber = "4000000001";

bool isEightDigits(const std::string& text) {
    return text.size() == 8 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<Cell> line(const AccountMapping& account) {
    return {account.fullAccount, account.coreBankingAccount, account.cifId, account.productName,
            account.productType, std::int64_t{std::stoll(account.solId)}, account.holderName};
}

// The accounts in office order, keeping the generator's order within an office.
std::vector<AccountMapping> byOffice(const GeneratedFtos& ftos) {
    std::vector<AccountMapping> accounts = ftos.accountMap;
    const auto officeIndex = [&](const AccountMapping& a) {
        const auto it = std::ranges::find_if(ftos.offices, [&](const Office& o) { return o.solId == a.solId; });
        return it - ftos.offices.begin();
    };
    std::ranges::stable_sort(accounts, {}, officeIndex);
    return accounts;
}

void ensureApostropheName(std::vector<AccountMapping>& accounts) {
    const auto hasApostrophe = [](const AccountMapping& a) { return a.holderName.find('\'') != std::string::npos; };
    if (accounts.empty() || std::ranges::any_of(accounts, hasApostrophe)) return;
    const std::string& name = accounts.front().holderName;
    accounts.front().holderName = name.substr(0, name.find(' ')) + " D'SOUZA";
}

// A current account of the first account's holder, at the same office.
AccountMapping currentAccount(const AccountMapping& savings) {
    AccountMapping current = savings;
    if (!current.dvAccountNumber.empty()) current.dvAccountNumber.front() = '7';
    current.fullAccount = savings.solId + "CA" + current.dvAccountNumber;
    current.coreBankingAccount = std::string(kCurrentAccountNumber);
    current.productName = "CAGEN";
    current.productType = "CAA";
    return current;
}

}  // namespace

const std::string& officeSolId(const Office& office) {
    if (!isEightDigits(office.solId)) throw std::invalid_argument("office " + office.pocode + " has no 8-digit SOL ID");
    return office.solId;
}

void writeAccountWorkbook(const GeneratedFtos& ftos, const std::filesystem::path& file) {
    for (const Office& office : ftos.offices) officeSolId(office);
    std::vector<AccountMapping> accounts = byOffice(ftos);
    ensureApostropheName(accounts);

    xls::WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow(kHeader);
    for (const AccountMapping& account : accounts) writer.addRow(line(account));
    if (!accounts.empty()) writer.addRow(line(currentAccount(accounts.front())));
    writer.save(file);
}

}  // namespace tavrine::sibling
