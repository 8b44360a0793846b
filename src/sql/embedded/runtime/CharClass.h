#pragma once
// ASCII character classes used by the text parsers (dates, numbers, type names).
#include <string_view>

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::sql::embedded::runtime {

inline bool isSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
inline bool isLetterChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
using text::lowerAsciiChar;
// Without leading and trailing spaces, tabs and line breaks.
using text::trimSpaces;

}  // namespace tavrine::sql::embedded::runtime
