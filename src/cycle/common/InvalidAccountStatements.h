#pragma once
// The statements of the invalid-account report, shared by the extraction and the account status
// correction.
#include <string>
#include <string_view>

namespace tavrine::cycle {

// The invalid-account section's columns: the account alone, or with the line's remark.
enum class InvalidAccountColumns { AccountsOnly, WithRemarks };

// Rejects today's eligible lines that found no account.
std::string rejectUnmapped(std::string_view today);
// Today's rejected lines whose mapping was deleted, with the deletion's remark.
std::string closedAccounts(std::string_view today);
// Today's invalid lines with their payment line (in old-account order when `ordered`).
std::string invalidAccounts(std::string_view today, InvalidAccountColumns columns, bool ordered = true);

}  // namespace tavrine::cycle
