#include "common/Text.h"

#include "common/Windows1252.h"

namespace tavrine::app {

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::size_t characterCount(std::string_view utf8) { return decodeUtf8(utf8).size(); }

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::u32string characters = decodeUtf8(utf8);
    if (characters.size() > count) characters.resize(count);
    return encodeUtf8(characters);
}

}  // namespace tavrine::app
