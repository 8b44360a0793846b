#pragma once
// Conversion between the program's UTF-8 text and the 8-bit Windows-1252 codes that the
// stored settings and the password rules work on.
#include <optional>
#include <string>
#include <string_view>

#include "text/Utf8.h"

namespace tavrine {

// UTF-8 to code points (a malformed byte becomes U+FFFD) and back.
using text::decodeUtf8;
using text::encodeUtf8;

// The Windows-1252 code of a character, or none when the code page has no such character.
// The five unassigned codes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and so on, as
// Windows itself maps them, so every code from 0 to 255 has a character.
std::optional<unsigned char> windows1252Code(char32_t character);
char32_t windows1252Character(unsigned char code);

// Whole texts: none when a character has no Windows-1252 code.
std::optional<std::string> toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view codes);

}  // namespace tavrine
