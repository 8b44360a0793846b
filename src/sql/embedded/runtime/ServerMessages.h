#pragma once
// SQL Server's messages that the runtime and the engine both raise, each written once.
#include <string>
#include <string_view>

#include "sql/SqlError.h"

namespace tavrine::sql::embedded {

inline constexpr int kArithmeticOverflow = 8115;

// "Arithmetic overflow error converting expression to data type <type>."
inline std::string arithmeticOverflowText(std::string_view type) {
    return "Arithmetic overflow error converting expression to data type " + std::string(type) + ".";
}

inline SqlError arithmeticOverflow(std::string_view type) { return SqlError(arithmeticOverflowText(type), kArithmeticOverflow); }

}  // namespace tavrine::sql::embedded
