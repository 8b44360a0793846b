#pragma once
// Text rules shared by every window and report: trimming, upper-casing and counting characters
// of UTF-8 text (a malformed byte counts as one character everywhere).
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine {

// The value without leading and trailing blanks (only the blank character, as typed fields and
// report values are trimmed).
std::string trimmed(std::string_view text);
// ASCII letters in upper case; every other byte unchanged.
std::string upperCased(std::string_view text);
// Bytes of the UTF-8 character that starts at `at`: its whole sequence when well formed, else 1.
std::size_t utf8SequenceLength(std::string_view utf8, std::size_t at);
// Number of characters of UTF-8 text.
std::size_t characterCount(std::string_view utf8);
// The first `count` characters of UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace tavrine
