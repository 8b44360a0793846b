#include "common/Amounts.h"

#include <algorithm>

namespace tavrine {

std::string formatAmount(const sql::Decimal& amount, AmountForm form) {
    if (form == AmountForm::Plain) return amount.toText();
    std::string text = amount.toFixed(2);
    if (text == "-0.00") text = "0.00";  // a negative amount that rounds to nothing
    if (form == AmountForm::NoLeadingZero) {
        bool negative = text.front() == '-';
        std::size_t digit = negative ? 1 : 0;
        if (text.compare(digit, 2, "0.") == 0) text.erase(digit, 1);
    }
    return text;
}

std::string formatAmount(const sql::Value& amount, AmountForm form) {
    switch (amount.kind()) {
        case sql::Value::Kind::Null: return "";
        case sql::Value::Kind::Integer:
        case sql::Value::Kind::Decimal: return formatAmount(amount.toDecimal(), form);
        case sql::Value::Kind::Text:
            if (form == AmountForm::Plain) return amount.asText();
            if (auto number = sql::Decimal::parse(amount.asText())) return formatAmount(*number, form);
            return amount.asText();
        default: return amount.toText();
    }
}

void AmountTotal::add(const sql::Value& amount) {
    if (amount.isNull()) return;
    add(amount.toDecimal());
}

void AmountTotal::add(const sql::Decimal& amount) {
    int scale = std::max(sum_.scale, amount.scale);
    sum_ = {sum_.rescaled(scale).units + amount.rescaled(scale).units, scale};
}

}  // namespace tavrine
