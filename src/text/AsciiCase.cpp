#include "text/AsciiCase.h"

#include <algorithm>

namespace tavrine::text {
namespace {

constexpr char16_t lowerAsciiUnit(char16_t c) { return c < 0x80 ? static_cast<char16_t>(lowerAsciiChar(static_cast<char>(c))) : c; }

}  // namespace

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAsciiChar(c);
    return out;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperAsciiChar(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAsciiChar(x) == lowerAsciiChar(y); });
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return lowerAsciiUnit(x) == lowerAsciiUnit(y); });
}

}  // namespace tavrine::text
