#pragma once
// Comparing names without regard to the letter case of A-Z, for 8-bit and 16-bit text.
#include <algorithm>
#include <string_view>

namespace tavrine::xls {

template <class Char>
bool equalIgnoringAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    const auto lower = [](Char c) { return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c; };
    return std::ranges::equal(a, b, [&](Char x, Char y) { return lower(x) == lower(y); });
}

}  // namespace tavrine::xls
