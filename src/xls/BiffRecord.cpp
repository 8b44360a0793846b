#include "xls/BiffRecord.h"

#include <algorithm>

#include "xls/LittleEndian.h"

namespace tavrine::xls {

void appendRecord(std::string& out, std::uint16_t type, std::string_view body) {
    appendU16(out, type);
    appendU16(out, static_cast<std::uint16_t>(body.size()));
    out += body;
}

bool fitsInOneByte(std::u16string_view text) {
    return std::ranges::all_of(text, [](char16_t c) { return c < 0x100; });
}

void appendCharacters(std::string& out, std::u16string_view text, bool compressed) {
    for (char16_t c : text) {
        if (compressed) appendU8(out, static_cast<std::uint8_t>(c));
        else appendU16(out, c);
    }
}

void appendShortString(std::string& out, std::u16string_view text) {
    const bool compressed = fitsInOneByte(text);
    appendU8(out, static_cast<std::uint8_t>(text.size()));
    appendU8(out, compressed ? 0 : 1);
    appendCharacters(out, text, compressed);
}

}  // namespace tavrine::xls
