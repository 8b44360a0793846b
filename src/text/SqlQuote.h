#pragma once
// Values spliced into statement text always go through here, so that no typed or
// imported value can break a statement or change what it does.
#include <string>
#include <string_view>

namespace tavrine::text {

// The value between single quotes with every apostrophe doubled: O'Neil -> 'O''Neil'.
std::string quoted(std::string_view value);
// The value with apostrophes doubled, for text that the caller already puts between quotes.
std::string escaped(std::string_view value);

}  // namespace tavrine::text
