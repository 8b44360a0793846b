#pragma once
// Numbers of the demo world written with leading zeros, as the sibling system and the bank keep
// references, FTO serials and account numbers.
#include <cstdint>
#include <string>

namespace tavrine::sibling {

// `value` with zeros in front up to `width` digits; a longer value is written whole.
inline std::string zeroPadded(std::uint64_t value, int width) {
    std::string s = std::to_string(value);
    const auto wanted = static_cast<std::size_t>(width);
    return s.size() >= wanted ? s : std::string(wanted - s.size(), '0') + s;
}

}  // namespace tavrine::sibling
