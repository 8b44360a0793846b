#pragma once
// One cell of a worksheet: empty, text (UTF-8), a whole number, or a number with a fraction.
#include <cstdint>
#include <string>
#include <variant>

namespace tavrine::xls {

using Cell = std::variant<std::monostate, std::string, std::int64_t, double>;

enum class CellKind { Empty, Text, Integer, Double };

CellKind kindOf(const Cell& cell);

// The cell as a sheet shows it in the General format: text unchanged, 12345678 (never
// 12345678.0), 1234.5, at most 15 significant digits; an empty cell gives "".
std::string displayText(const Cell& cell);

}  // namespace tavrine::xls
