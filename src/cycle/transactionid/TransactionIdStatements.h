#pragma once
// Statement texts of the transaction ID update. A processing day runs from its midnight
// (included) to the next midnight (excluded).
#include <chrono>
#include <string>
#include <string_view>

namespace tavrine::cycle::transactionid {

// The list as the window first fills it; after a write it is rebuilt with a second blank before
// "group by" (both texts show in error messages, so both are kept).
std::string filesWithoutIdentifier(std::chrono::year_month_day day, bool afterWrite = false);
std::string setIdentifier(std::chrono::year_month_day day, int fileNumber, std::string_view identifier);

}  // namespace tavrine::cycle::transactionid
