#pragma once
// Letter case of A-Z alone: names, keywords and keys compare and fold the same way in every
// locale, and bytes of other characters pass unchanged.
#include <string>
#include <string_view>

namespace tavrine::text {

constexpr char lowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

// Equal when only the case of A-Z differs; the 16-bit form compares workbook sheet names.
bool equalsNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace tavrine::text
