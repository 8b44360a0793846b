#include "text/Trim.h"

namespace tavrine::text {

std::string_view withoutLeading(std::string_view text, std::string_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}

std::string_view withoutTrailing(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

std::string_view trimmedOf(std::string_view text, std::string_view characters) {
    return withoutTrailing(withoutLeading(text, characters), characters);
}

std::string trimmed(std::string_view text) { return std::string(trimmedOf(text, kBlank)); }

// The blank-only forms run inside the server's text comparisons, so they look for the one byte.
std::string_view stripLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}

std::string_view stripTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

std::string_view trimSpaces(std::string_view text) { return trimmedOf(text, kSpacesTabsLineBreaks); }
std::string_view trimWhiteSpace(std::string_view text) { return trimmedOf(text, kWhiteSpace); }

}  // namespace tavrine::text
