#pragma once
// Building report lines: fixed-width fields, blanks and dash rules. Widths count characters
// (common/Text.h), as a person reading the report sees them.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrine::reports {

// "L n": the value followed by blanks up to n characters. A longer value is written whole.
std::string fieldL(std::string_view value, std::size_t width);
// "R n": blanks followed by the value, n characters in all. A longer value is written whole.
std::string fieldR(std::string_view value, std::size_t width);
std::string blanks(std::size_t count);
// A dash rule: `width` hyphens.
std::string dashRule(std::size_t width);

// The first heading line of most reports: " Office Name : " directly followed by " - ".
inline constexpr std::string_view kOfficeNameLine = " Office Name :  - ";

}  // namespace tavrine::reports
