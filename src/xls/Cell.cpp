#include "xls/Cell.h"

#include <charconv>
#include <cmath>

namespace tavrine::xls {

CellKind kindOf(const Cell& cell) {
    return static_cast<CellKind>(cell.index());
}

namespace {

std::string numberText(double value) {
    if (value == 0) return "0";  // also -0
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string displayText(const Cell& cell) {
    switch (kindOf(cell)) {
        case CellKind::Text: return std::get<std::string>(cell);
        case CellKind::Integer: return std::to_string(std::get<std::int64_t>(cell));
        case CellKind::Double: return numberText(std::get<double>(cell));
        case CellKind::Empty: break;
    }
    return {};
}

}  // namespace tavrine::xls
