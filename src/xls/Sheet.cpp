#include "xls/Sheet.h"

#include <algorithm>

namespace tavrine::xls {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<std::size_t> Sheet::column(std::string_view wanted) const {
    wanted = trimmed(wanted);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (sameIgnoringCase(trimmed(header[i]), wanted)) return i;
    return std::nullopt;
}

}  // namespace tavrine::xls
