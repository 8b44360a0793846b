#include "xls/Utf16.h"

#include "text/Utf8.h"

namespace tavrine::xls {

namespace {

// The character at `at`, advancing past it; a byte that starts no character and an encoded
// surrogate, which has no place in a workbook's text, give U+FFFD.
char32_t nextCharacter(std::string_view utf8, std::size_t& at) {
    const text::Utf8Char c = text::utf8CharAt(utf8, at);
    at += c.length;
    return c.wellFormed && (c.value < 0xD800 || c.value > 0xDFFF) ? c.value : U'\uFFFD';
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCharacter(text, at);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace tavrine::xls
