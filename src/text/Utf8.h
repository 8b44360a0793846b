#pragma once
// UTF-8, the one text encoding inside the program. A byte that starts no well-formed sequence
// (shortest form, at most U+10FFFF) is one character on its own, so every byte string has one
// character count, and counting, cutting and decoding agree. Encoded surrogates are read as
// characters, as the server's 16-bit text can hold them.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine::text {

struct Utf8Char {
    char32_t value;       // the lead byte's own value when not well formed
    std::size_t length;   // bytes taken: 1 when not well formed
    bool wellFormed;
};
// The character whose sequence starts at `at` (at < utf8.size()).
Utf8Char utf8CharAt(std::string_view utf8, std::size_t at);
std::size_t utf8SequenceLength(std::string_view utf8, std::size_t at);

// The character at `at`, moving `at` past it; a byte that is no character reads as its Latin-1 one.
char32_t decodeUtf8(std::string_view utf8, std::size_t& at);
// Every character; a byte that is no character becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view characters);

std::size_t characterCount(std::string_view utf8);
// Bytes of the first `count` characters (all of them when the text is shorter).
std::size_t byteOffsetOfChar(std::string_view utf8, std::size_t count);
std::string firstCharacters(std::string_view utf8, std::size_t count);
// The characters [first, first + count), clipped to the text.
std::string_view charSlice(std::string_view utf8, std::size_t first, std::size_t count);

}  // namespace tavrine::text
