#pragma once
// Trimming, with the set of characters each kind of text trims away named where it is used.
#include <string>
#include <string_view>

namespace tavrine::text {

// The blank alone: typed fields, report values and stored columns, whose tabs are data.
inline constexpr std::string_view kBlank = " ";
// Spaces and tabs: numbers read from text.
inline constexpr std::string_view kSpacesAndTabs = " \t";
// Spaces, tabs and the carriage return of a Windows line end: typed console answers.
inline constexpr std::string_view kSpacesTabsReturns = " \t\r";
// Spaces, tabs and line breaks: cell headers and the values the embedded server parses.
inline constexpr std::string_view kSpacesTabsLineBreaks = " \t\r\n";
// Every white-space character of the C locale: connection texts and script lines.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The text without leading and trailing characters of `characters`.
std::string_view trimmedOf(std::string_view text, std::string_view characters);
std::string_view withoutLeading(std::string_view text, std::string_view characters);
std::string_view withoutTrailing(std::string_view text, std::string_view characters);

// Without leading and trailing blanks.
std::string trimmed(std::string_view text);
std::string_view stripLeadingBlanks(std::string_view text);
std::string_view stripTrailingBlanks(std::string_view text);
// Without leading and trailing spaces, tabs and line breaks.
std::string_view trimSpaces(std::string_view text);
// Without leading and trailing white space.
std::string_view trimWhiteSpace(std::string_view text);

}  // namespace tavrine::text
