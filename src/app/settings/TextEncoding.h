#pragma once
// The reversible shift applied to the login name and password kept in the settings store
// (and to one report line): every character's Windows-1252 code moves by `shift`.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine::app {

inline constexpr int kStoreShift = 13;

// The first `length` characters of `text`, each replaced by the character whose code is
// its own code plus `shift`. Stops at a character that has no such code (no Windows-1252
// code, or a code above 255 - shift) and returns what was encoded so far.
std::string EncodeText(std::string_view text, int shift, std::size_t length);
// The inverse: codes minus `shift`; stops at a character whose code would fall below 0.
std::string DecodeText(std::string_view text, int shift, std::size_t length);

// Whether every character of `text` has an encoded form, so that EncodeText keeps it whole.
bool isEncodable(std::string_view text, int shift = kStoreShift);

}  // namespace tavrine::app
