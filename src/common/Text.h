#pragma once
// The text rules windows, reports and their work call by these names: trimming blanks, upper-casing
// A-Z and counting or cutting UTF-8 characters (a malformed byte counts as one character everywhere).
#include "text/AsciiCase.h"
#include "text/Trim.h"
#include "text/Utf8.h"

namespace tavrine {

using text::characterCount;
using text::firstCharacters;
using text::trimmed;
using text::upperAscii;
using text::utf8SequenceLength;

}  // namespace tavrine
