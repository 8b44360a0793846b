#pragma once
// Hexadecimal digits, written in upper case and read in either case.
#include <string>
#include <string_view>

namespace tavrine::text {

// The digit of a value 0-15.
char hexDigit(unsigned value);
// The value of a digit, or -1 when `c` is no hexadecimal digit.
int hexValue(char c);
// Two digits per byte, high half first: "\x01\xAB" -> "01AB".
std::string hexOf(std::string_view bytes);

}  // namespace tavrine::text
