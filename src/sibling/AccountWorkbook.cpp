#include "sibling/AccountWorkbook.h"

#include <algorithm>
#include <span>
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

// The accounts in office order, keeping the generator's order within an office; pointers into
// the map, so that a large map is not copied.
using AccountOrder = std::vector<const AccountMapping*>;

AccountOrder byOffice(const GeneratedFtos& ftos) {
    AccountOrder accounts;
    accounts.reserve(ftos.accountMap.size());
    for (const AccountMapping& a : ftos.accountMap) accounts.push_back(&a);
    const auto officeIndex = [&](const AccountMapping* a) {
        const auto it = std::ranges::find_if(ftos.offices, [&](const Office& o) { return o.solId == a->solId; });
        return it - ftos.offices.begin();
    };
    std::ranges::stable_sort(accounts, {}, officeIndex);
    return accounts;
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


// The workbook's lines: the map in office order, at least one holder with an apostrophe (the
// first, renamed in `renamed` when none has one).
AccountOrder workbookAccounts(const GeneratedFtos& ftos, AccountMapping& renamed) {
    for (const Office& office : ftos.offices) officeSolId(office);
    AccountOrder accounts = byOffice(ftos);
    const auto hasApostrophe = [](const AccountMapping* a) { return a->holderName.find('\'') != std::string::npos; };
    if (accounts.empty() || std::ranges::any_of(accounts, hasApostrophe)) return accounts;
    renamed = *accounts.front();
    renamed.holderName = renamed.holderName.substr(0, renamed.holderName.find(' ')) + " D'SOUZA";
    accounts.front() = &renamed;
    return accounts;
}

using AccountRange = std::span<const AccountMapping* const>;

// One workbook of `accounts`, then a current account of `current`'s holder when it is set.
void writeOne(AccountRange accounts, const AccountMapping* current, const std::filesystem::path& file) {
    xls::WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow(kHeader);
    for (const AccountMapping* account : accounts) writer.addRow(line(*account));
    if (current) writer.addRow(line(currentAccount(*current)));
    writer.save(file);
}

std::string officeNameOf(const GeneratedFtos& ftos, const std::string& solId) {
    const auto it = std::ranges::find_if(ftos.offices, [&](const Office& o) { return o.solId == solId; });
    return it == ftos.offices.end() ? headOffice(ftos.offices).poname : it->poname;
}

std::string officeCodeOf(const GeneratedFtos& ftos, const std::string& solId) {
    const auto it = std::ranges::find_if(ftos.offices, [&](const Office& o) { return o.solId == solId; });
    return it == ftos.offices.end() ? solId : it->pocode;
}

}  // namespace

const std::string& officeSolId(const Office& office) {
    if (!isEightDigits(office.solId)) throw std::invalid_argument("office " + office.pocode + " has no 8-digit SOL ID");
    return office.solId;
}

void writeAccountWorkbook(const GeneratedFtos& ftos, const std::filesystem::path& file) {
    AccountMapping renamed;
    const AccountOrder accounts = workbookAccounts(ftos, renamed);
    writeOne(accounts, accounts.empty() ? nullptr : accounts.front(), file);
}

std::vector<AccountWorkbookFile> writeAccountWorkbooks(const GeneratedFtos& ftos, const std::filesystem::path& folder,
                                                       std::size_t rowLimit) {
    if (rowLimit < 3 || rowLimit > xls::WorkbookWriter::kMaxRows)
        throw std::invalid_argument("an account workbook needs a sheet limit of 3 to 65,536 rows");
    AccountMapping renamed;
    const AccountOrder accounts = workbookAccounts(ftos, renamed);
    const AccountMapping* current = accounts.empty() ? nullptr : accounts.front();
    const std::size_t extra = current ? 1 : 0;
    if (1 + accounts.size() + extra <= rowLimit) {
        writeOne(accounts, current, folder / kAccountWorkbookName);
        return {{folder / kAccountWorkbookName, headOffice(ftos.offices).poname, accounts.size() + extra}};
    }

    std::vector<AccountWorkbookFile> written;
    for (auto begin = accounts.begin(); begin != accounts.end();) {
        const std::string& solId = (*begin)->solId;
        const auto officeEnd = std::find_if(begin, accounts.end(), [&](const AccountMapping* a) { return a->solId != solId; });
        for (int part = 1; begin != officeEnd; ++part) {
            const std::size_t room = rowLimit - 1 - (written.empty() ? extra : 0);
            const auto end = begin + static_cast<std::ptrdiff_t>(std::min(room, static_cast<std::size_t>(officeEnd - begin)));
            std::string name = "Tavrine_Accounts_" + officeCodeOf(ftos, solId);
            if (part > 1) name += "_" + std::to_string(part);
            const std::filesystem::path file = folder / (name + ".xls");
            const AccountMapping* withCurrent = written.empty() ? current : nullptr;
            writeOne(AccountRange(begin, end), withCurrent, file);
            written.push_back({file, officeNameOf(ftos, solId),
                               static_cast<std::size_t>(end - begin) + (withCurrent ? 1 : 0)});
            begin = end;
        }
    }
    return written;
}

}  // namespace tavrine::sibling
