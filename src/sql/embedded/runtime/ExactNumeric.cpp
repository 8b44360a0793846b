#include "sql/embedded/runtime/ExactNumeric.h"

#include <cmath>
#include <limits>

#include "sql/SqlError.h"
#include "sql/Value.h"
#include "sql/embedded/runtime/CharClass.h"
#include "sql/embedded/runtime/ServerMessages.h"

namespace tavrine::sql::embedded::runtime {
namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

bool isMoney(const SqlTypeName& type) { return type.base == "money" || type.base == "smallmoney"; }

int targetScale(const SqlTypeName& type) {
    if (isMoney(type)) return kInternalScale;
    if (type.scale < 0 || type.scale > kInternalScale)
        throw SqlError("The embedded server keeps at most 4 decimals: " + type.base + "(" + std::to_string(type.length) + "," +
                       std::to_string(type.scale) + ") is not supported by this server.");
    return type.scale;
}

Wide divideRoundingHalfAway(Wide value, Wide divisor) {
    Wide quotient = value / divisor, rest = value % divisor;
    if (2 * (rest < 0 ? -rest : rest) >= divisor) quotient += value < 0 ? -1 : 1;
    return quotient;
}

// Largest allowed magnitude of the internal value for the type.
Wide internalLimit(const SqlTypeName& type) {
    if (type.base == "smallmoney") return Wide{2147483647};
    if (type.base == "money") return Wide{std::numeric_limits<std::int64_t>::max()};
    Wide limit = 1;  // 10^(p - s) whole units, exclusive
    for (int i = 0; i < type.length - type.scale && limit < Wide{1} << 100; ++i) limit *= 10;
    const Wide internal = limit * kInternalFactor - 1;
    const Wide int64Max = std::numeric_limits<std::int64_t>::max();
    return internal < int64Max ? internal : int64Max;
}

std::string typeWord(const SqlTypeName& type) { return isMoney(type) ? type.base : "numeric"; }

std::int64_t checked(Wide internal, const SqlTypeName& type, std::string_view sourceType) {
    const Wide limit = internalLimit(type);
    if (internal > limit || internal < -limit)
        throw SqlError("Arithmetic overflow error converting " + std::string(sourceType) + " to data type " +
                           typeWord(type) + ".",
                       8115);
    return static_cast<std::int64_t>(internal);
}

// Units at `fractionDigits` decimals to the internal value rounded to `scale` decimals.
Wide toInternal(Wide units, int fractionDigits, int scale) {
    while (fractionDigits > scale + 1) {  // drop digits beyond the rounding one
        units /= 10;
        --fractionDigits;
    }
    if (fractionDigits > scale) {
        units = divideRoundingHalfAway(units, 10);
        --fractionDigits;
    }
    // Far beyond any exact type already: scaling it would overflow, and checked() refuses it as is.
    if (units >= Wide{1} << 100 || units <= -(Wide{1} << 100)) return units;
    return units * kPow10[kInternalScale - fractionDigits];
}

}  // namespace

std::int64_t roundInternal(std::int64_t internal, int scale) {
    if (scale >= kInternalScale) return internal;
    const std::int64_t step = kPow10[kInternalScale - (scale < 0 ? 0 : scale)];
    return static_cast<std::int64_t>(divideRoundingHalfAway(internal, step) * step);
}

std::int64_t textToInternal(std::string_view text, const SqlTypeName& type) {
    const int scale = targetScale(type);
    const bool money = isMoney(type);
    std::string_view s = trimSpaces(text);
    bool negative = false, signSeen = false, currencySeen = false;
    while (!s.empty()) {
        if (money && s.front() == '$' && !currencySeen) {
            currencySeen = true;
        } else if ((s.front() == '+' || s.front() == '-') && !signSeen) {
            signSeen = true;
            negative = s.front() == '-';
        } else {
            break;
        }
        s.remove_prefix(1);
    }
    Wide units = 0;
    int fractionDigits = 0, digits = 0;
    bool point = false, bad = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (units < Wide{1} << 120) {
                units = units * 10 + (c - '0');
                if (point) ++fractionDigits;
            } else if (!point) {
                bad = true;
            }
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && money && !point) {
            continue;
        } else {
            bad = true;
        }
    }
    if (bad || (digits == 0 && !money)) {
        if (money)
            throw SqlError("Cannot convert a char value to money. The char value has incorrect syntax.", 235);
        throw SqlError("Error converting data type varchar to numeric.", 8114);
    }
    const Wide internal = toInternal(units, fractionDigits, scale);
    return checked(negative ? -internal : internal, type, "varchar");
}

std::int64_t integerToInternal(std::int64_t value, const SqlTypeName& type) {
    targetScale(type);
    return checked(Wide{value} * kInternalFactor, type, "int");
}

std::int64_t realToInternal(double value, const SqlTypeName& type) {
    const int scale = targetScale(type);
    const double scaled = std::round(value * static_cast<double>(kPow10[scale]));
    if (!(std::fabs(scaled) < 1.7e38))
        throw SqlError("Arithmetic overflow error converting float to data type " + typeWord(type) + ".", 8115);
    if (std::fabs(scaled) > 9.2e18 / static_cast<double>(kPow10[kInternalScale - scale]))
        throw SqlError("Arithmetic overflow error converting float to data type " + typeWord(type) + ".", 8115);
    return checked(Wide{static_cast<std::int64_t>(scaled)} * kPow10[kInternalScale - scale], type, "float");
}

std::int32_t internalToInt(std::int64_t internal, bool round) {
    const std::int64_t whole = round ? static_cast<std::int64_t>(divideRoundingHalfAway(internal, kInternalFactor))
                                     : internal / kInternalFactor;
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        throw arithmeticOverflow("int");
    return static_cast<std::int32_t>(whole);
}

std::string internalToText(std::int64_t internal, int scale) {
    return Decimal{internal, kInternalScale}.toFixed(scale < 0 ? 0 : scale > kInternalScale ? kInternalScale : scale);
}

std::int64_t fitInternal(std::int64_t internal, const SqlTypeName& type, std::string_view sourceType) {
    return checked(roundInternal(internal, targetScale(type)), type, sourceType);
}

std::int64_t multiplyInternal(std::int64_t a, std::int64_t b) {
    const Wide product = divideRoundingHalfAway(Wide{a} * b, kInternalFactor);
    if (product > std::numeric_limits<std::int64_t>::max() || product < std::numeric_limits<std::int64_t>::min())
        throw arithmeticOverflow("money");
    return static_cast<std::int64_t>(product);
}

std::int64_t divideInternal(std::int64_t a, std::int64_t b) {
    if (b == 0) throw SqlError("Divide by zero error encountered.", 8134);
    const Wide quotient = divideRoundingHalfAway(Wide{a} * kInternalFactor, b);
    if (quotient > std::numeric_limits<std::int64_t>::max() || quotient < std::numeric_limits<std::int64_t>::min())
        throw arithmeticOverflow("money");
    return static_cast<std::int64_t>(quotient);
}

}  // namespace tavrine::sql::embedded::runtime
