#pragma once
// UTF-8 text as UTF-16 code units, the text form inside Excel 97-2003 workbooks.
#include <string>
#include <string_view>

namespace tavrine::xls {

// Malformed UTF-8 sequences become U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);

}  // namespace tavrine::xls
