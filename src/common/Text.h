#pragma once
// Small text rules the windows apply to typed and stored values.
#include <string>
#include <string_view>

namespace tavrine::app {

// The value without leading and trailing blanks (only the blank character, as typed fields are trimmed).
std::string trimmed(std::string_view text);
// ASCII letters in upper case; every other byte unchanged.
std::string upperCased(std::string_view text);
// Number of characters of UTF-8 text (a malformed byte counts as one character).
std::size_t characterCount(std::string_view utf8);
// The first `count` characters of UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace tavrine::app
