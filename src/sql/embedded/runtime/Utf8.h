#pragma once
// The server's text functions read UTF-8 by the text module's rule: a byte that starts no valid
// sequence is one character (its Latin-1 value), so every byte string has a character count.
#include "text/Trim.h"
#include "text/Utf8.h"

namespace tavrine::sql::embedded::runtime {

using text::appendUtf8;
using text::byteOffsetOfChar;
using text::characterCount;
using text::charSlice;
using text::decodeUtf8;
using text::stripLeadingBlanks;
using text::stripTrailingBlanks;

}  // namespace tavrine::sql::embedded::runtime
