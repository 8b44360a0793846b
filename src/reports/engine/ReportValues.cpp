#include "reports/engine/ReportValues.h"

#include <algorithm>
#include <ctime>

#include "forms/Control.h"

namespace tavrine::reports {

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

std::string reportDate(const sql::DateTime& date) {
    using namespace std::chrono;
    return forms::formatDate(year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                            day{static_cast<unsigned>(date.day)}});
}

std::string reportDate(const sql::Value& date) {
    switch (date.kind()) {
        case sql::Value::Kind::Null: return "";
        case sql::Value::Kind::DateTime: return reportDate(date.asDateTime());
        case sql::Value::Kind::Text:
            if (auto parsed = sql::DateTime::parseIso(date.asText())) return reportDate(*parsed);
            return date.asText();
        default: return date.toText();
    }
}

std::string reportDate(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return reportDate(sql::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void AmountTotal::add(const sql::Value& amount) {
    if (amount.isNull()) return;
    add(amount.toDecimal());
}

void AmountTotal::add(const sql::Decimal& amount) {
    int scale = std::max(sum_.scale, amount.scale);
    sum_ = {sum_.rescaled(scale).units + amount.rescaled(scale).units, scale};
}

}  // namespace tavrine::reports
