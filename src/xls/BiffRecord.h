#pragma once
// The pieces of a BIFF8 record stream: records (type, length, body) and Unicode strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine::xls {

// A record body holds at most this many bytes; longer data goes on in CONTINUE records.
inline constexpr std::size_t kMaxRecordBody = 8224;

void appendRecord(std::string& out, std::uint16_t type, std::string_view body);

// Whether every code unit fits in one byte, so that the string can be stored compressed.
bool fitsInOneByte(std::u16string_view text);

// The characters only, one byte each when `compressed`, else two.
void appendCharacters(std::string& out, std::u16string_view text, bool compressed);

// A string with an 8-bit character count (sheet and font names).
void appendShortString(std::string& out, std::u16string_view text);

}  // namespace tavrine::xls
