#include "sql/embedded/NumberLiterals.h"

#include <algorithm>
#include <cstdint>

#include "sql/SqlError.h"
#include "sql/embedded/runtime/ExactNumeric.h"

namespace tavrine::sql::embedded {

NumberLiteral numberLiteral(const std::string& text) {
    if (text.find_first_of("eE") != std::string::npos) return {text, SqlType::of(TypeKind::Float, 0, 53)};
    if (text.find('.') == std::string::npos) {
        const std::string digits = text[0] == '-' ? text.substr(1) : text;
        if (digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647")) return {text, SqlType::integer()};
        if (digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775807")) return {text, SqlType::of(TypeKind::BigInt, 0, 19)};
    }
    const std::size_t point = text.find('.');
    const int scale = point == std::string::npos ? 0 : std::min(4, static_cast<int>(text.size() - point - 1));
    const int precision = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
    std::int64_t internal = 0;
    try {
        internal = runtime::textToInternal(text, {"decimal", 38, 4});
    } catch (const SqlError&) {
        throw SqlError("Arithmetic overflow error converting numeric to data type numeric: this server keeps exact "
                       "numbers within +/-922337203685477.5807, and " + text + " is beyond.", 8115);
    }
    return {std::to_string(internal), SqlType::of(TypeKind::Decimal, 0, std::max(precision, 1), scale)};
}

}  // namespace tavrine::sql::embedded
