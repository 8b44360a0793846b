#pragma once
// The server statements of the account map import, with their values quoted.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::cycle::accountimport {

std::string mappedOffices();
std::string purgeBlankMappings();
std::string officeSolId(std::string_view officeName);
std::string purgeIncompleteMappings();
std::string mappingsOfSolId(std::string_view solId);
std::string deleteWholeMap();
// The mappings of these new account numbers.
std::string mappingsOfTavrineNumbers(const std::vector<std::string>& tavrineNumbers);

struct AccountLine {
    std::string oldAccount;
    std::string fullAccount;
    std::string tavrineNumber;
    std::string cifId;
    std::string productName;
    std::string productType;
    std::string solId;
    std::string holderName;
};
// One insert for these lines (at most 1,000, the most one VALUES list takes); for a single line
// exactly "insert into kolvazal.dbo.tavrinemaster values (...)".
std::string insertMappings(std::span<const AccountLine> lines);

}  // namespace tavrine::cycle::accountimport
