#pragma once
// Exact numerics (money, smallmoney, decimal(p,s), numeric(p,s)) are stored as one integer holding
// value x 10000. These are the conversions and the arithmetic on that representation. Errors throw
// SqlError with SQL Server's message.
#include <cstdint>
#include <string>
#include <string_view>

#include "sql/embedded/runtime/SqlTypeName.h"

namespace tavrine::sql::embedded::runtime {

inline constexpr int kInternalScale = 4;
inline constexpr std::int64_t kInternalFactor = 10000;

// Rounds an internal value half away from zero to `scale` (0..4) decimals.
std::int64_t roundInternal(std::int64_t internal, int scale);

// Text to the internal value rounded to type.scale (money: 4). Money text may carry a currency
// sign and thousands commas and may be empty (0); decimal text may not.
std::int64_t textToInternal(std::string_view text, const SqlTypeName& type);
std::int64_t integerToInternal(std::int64_t value, const SqlTypeName& type);
std::int64_t realToInternal(double value, const SqlTypeName& type);

// The internal value as int: rounding half away from zero (money) or truncating (decimal).
std::int32_t internalToInt(std::int64_t internal, bool round);
// Text with exactly `scale` decimals, rounded half away from zero: (15000, 2) -> "1.50".
std::string internalToText(std::int64_t internal, int scale);

// An exact value of another exact type (`sourceType`: "money", "numeric") rounded to the scale of
// `type` and checked against its range.
std::int64_t fitInternal(std::int64_t internal, const SqlTypeName& type, std::string_view sourceType);

std::int64_t multiplyInternal(std::int64_t a, std::int64_t b);
std::int64_t divideInternal(std::int64_t a, std::int64_t b);

}  // namespace tavrine::sql::embedded::runtime
