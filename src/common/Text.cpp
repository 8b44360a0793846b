#include "common/Text.h"

namespace tavrine {

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::size_t utf8SequenceLength(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t extra = lead < 0x80            ? 0
                              : (lead >> 5) == 0x6  ? 1
                              : (lead >> 4) == 0xE  ? 2
                              : (lead >> 3) == 0x1E ? 3
                                                    : 4;
    if (extra == 0) return 1;
    if (extra == 4 || at + extra >= utf8.size()) return 1;
    for (std::size_t k = 1; k <= extra; ++k)
        if ((static_cast<unsigned char>(utf8[at + k]) & 0xC0) != 0x80) return 1;
    return extra + 1;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += utf8SequenceLength(utf8, i)) ++count;
    return count;
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8.size() && seen < count; ++seen) i += utf8SequenceLength(utf8, i);
    return std::string(utf8.substr(0, i));
}

}  // namespace tavrine
