#pragma once
// How report lines write amounts and dates taken from result sets. A NULL writes as empty
// text, which the field then pads.
#include <chrono>
#include <string>

#include "sql/Value.h"

namespace tavrine::reports {

enum class AmountForm {
    NoLeadingZero,  // ".00": two decimals, no digit before the point below one (0.5 -> ".50", 0 -> ".00")
    LeadingZero,    // "0.00": two decimals, at least one digit before the point (0.5 -> "0.50")
    Plain,          // the value as the server returns it (150.00 -> "150", 150.50 -> "150.5")
};

std::string formatAmount(const sql::Decimal& amount, AmountForm form);
// Integers and decimals as above; text that reads as a number likewise, other text unchanged.
std::string formatAmount(const sql::Value& amount, AmountForm form);

// dd/mm/yyyy.
std::string reportDate(const sql::DateTime& date);
// Date-times as dd/mm/yyyy; text holding an ISO date likewise, other text unchanged.
std::string reportDate(const sql::Value& date);
// Today's date in the local time zone, as headings show it.
std::string reportDate(std::chrono::system_clock::time_point now);

// Exact sum of a report's amounts, from the same values its lines show.
class AmountTotal {
public:
    void add(const sql::Value& amount);
    void add(const sql::Decimal& amount);
    const sql::Decimal& sum() const { return sum_; }

private:
    sql::Decimal sum_{0, 2};
};

}  // namespace tavrine::reports
