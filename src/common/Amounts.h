#pragma once
// Rupee amounts as reports and files write them, and their exact totals. A NULL writes as empty
// text.
#include <string>

#include "sql/Value.h"

namespace tavrine {

enum class AmountForm {
    NoLeadingZero,  // ".00": two decimals, no digit before the point below one (0.5 -> ".50", 0 -> ".00")
    LeadingZero,    // "0.00": two decimals, at least one digit before the point (0.5 -> "0.50")
    Plain,          // the value as the server returns it (150.00 -> "150", 150.50 -> "150.5")
};

std::string formatAmount(const sql::Decimal& amount, AmountForm form);
// Integers and decimals as above; text that reads as a number likewise, other text unchanged.
std::string formatAmount(const sql::Value& amount, AmountForm form);

// Exact sum of amounts, from the same values the lines show.
class AmountTotal {
public:
    void add(const sql::Value& amount);
    void add(const sql::Decimal& amount);
    const sql::Decimal& sum() const { return sum_; }

private:
    sql::Decimal sum_{0, 2};
};

}  // namespace tavrine
