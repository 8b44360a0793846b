#pragma once
// Statement texts of the transaction ID update. A processing day runs from its midnight
// (included) to the next midnight (excluded).
#include <chrono>
#include <string>
#include <string_view>

namespace tavrine::cycle::transactionid {

std::string filesWithoutIdentifier(std::chrono::year_month_day day);
std::string setIdentifier(std::chrono::year_month_day day, int fileNumber, std::string_view identifier);

}  // namespace tavrine::cycle::transactionid
