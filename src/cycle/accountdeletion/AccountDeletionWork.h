#pragma once
// The account map deletion without its window: a mapping looked up by either number, and the
// deletion of every mapping that carries the number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/StatementRunner.h"
#include "cycle/accountdeletion/AccountDeletionStatements.h"

namespace tavrine::cycle::accountdeletion {

inline const std::string kNoSuchAccount = "No such Account Number ";
inline const std::string kAreYouSure = "Are you sure to Delete this account Number  ";
inline const std::string kConfirmAgain = "Confirm once again for Deletion ";
inline const std::string kDeleted = "Account Number deleted Successfully";

struct Mapping {
    std::string counterpart;  // the other number of the first mapping found
    std::string solId;
};

std::optional<Mapping> findMapping(app::StatementRunner& sql, By by, std::string_view number);
// Rows deleted.
std::int64_t deleteMapping(app::StatementRunner& sql, By by, std::string_view number);

}  // namespace tavrine::cycle::accountdeletion
