#pragma once
// The transaction ID update without its window: the upload files of a processing day that have
// no identifier yet, and the identifier written to every line of one of them.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::transactionid {

inline const std::string kNoFileNumber = "File Number should not be blank...";
inline const std::string kNotListed = "File Number is not in the list of this date...";
inline const std::string kTooShort = "Transaction ID should not less then five characters...";
inline const std::string kConfirm =
    "Before clicking on OK button kindly ensure that the Transaction ID entered is correct, later no modificaion / "
    "deletion allowed  ";
inline constexpr std::size_t kShortestIdentifier = 5;
inline constexpr std::size_t kLongestIdentifier = 20;

// File numbers above 0 processed on `day` whose lines have no identifier, lowest first.
std::vector<int> filesWithoutIdentifier(app::StatementRunner& sql, std::chrono::year_month_day day);

// Writes the identifier to the lines of the file processed on `day` that have none; the number
// of lines written.
std::int64_t writeIdentifier(app::StatementRunner& sql, std::chrono::year_month_day day, int fileNumber,
                             std::string_view identifier);

}  // namespace tavrine::cycle::transactionid
