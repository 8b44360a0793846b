#pragma once
// ISNUMERIC and conversions to int. Errors throw SqlError with SQL Server's message.
#include <cstdint>
#include <string_view>

namespace tavrine::sql::embedded::runtime {

// 1 when the text converts to some numeric type (int, money, decimal, float): blanks around,
// a currency sign, a sign, digits with thousands commas, a decimal point, an exponent (e or d).
// Lone '$', '+', '-', '.' and ',' count as numeric, as on SQL Server; '' and blanks do not.
bool isNumericText(std::string_view text);

// CAST(text AS int): blanks around and a sign allowed; '' and a lone sign give 0.
std::int32_t textToInt(std::string_view text);
std::int32_t integerToInt(std::int64_t value);  // range check
std::int32_t realToInt(double value);           // truncates toward zero

// An integer (or a float, truncated toward zero) converted to the integer type `type` ("bigint",
// "int", "smallint", "tinyint", "bit"): bit takes 1 for any non-zero value, the others refuse what
// is out of their range with SQL Server's error (8115 for int and bigint, 220 for the small ones).
std::int64_t integerToIntegerType(std::int64_t value, std::string_view type);
std::int64_t realToIntegerType(double value, std::string_view type);

}  // namespace tavrine::sql::embedded::runtime
