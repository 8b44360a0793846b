#include "common/Windows1252.h"

#include <array>


namespace tavrine {
namespace {

// Characters of codes 0x80-0x9F; unassigned codes keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<unsigned char> windows1252Code(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

char32_t windows1252Character(unsigned char code) {
    return code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : char32_t{code};
}

std::optional<std::string> toWindows1252(std::string_view utf8) {
    std::string out;
    for (char32_t c : decodeUtf8(utf8)) {
        auto code = windows1252Code(c);
        if (!code) return std::nullopt;
        out += static_cast<char>(*code);
    }
    return out;
}

std::string fromWindows1252(std::string_view codes) {
    std::u32string characters;
    characters.reserve(codes.size());
    for (char c : codes) characters += windows1252Character(static_cast<unsigned char>(c));
    return encodeUtf8(characters);
}

}  // namespace tavrine
