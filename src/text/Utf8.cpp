#include "text/Utf8.h"

namespace tavrine::text {

Utf8Char utf8CharAt(std::string_view utf8, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    const Utf8Char alone{lead, 1, lead < 0x80};
    if (lead < 0x80) return alone;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > utf8.size()) return alone;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return alone;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) return alone;
    return {c, length, true};
}

std::size_t utf8SequenceLength(std::string_view utf8, std::size_t at) { return utf8CharAt(utf8, at).length; }

// The server's text functions decode every character of long texts: ASCII takes no detour.
char32_t decodeUtf8(std::string_view utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const Utf8Char c = utf8CharAt(utf8, at);
    at += c.length;
    return c.value;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = utf8CharAt(utf8, at);
        out += c.wellFormed ? c.value : U'\uFFFD';
        at += c.length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters) appendUtf8(out, c);
    return out;
}

// Counting and cutting step over ASCII without decoding: most text the server sees is ASCII.
std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count)
        at += static_cast<unsigned char>(utf8[at]) < 0x80 ? 1 : utf8CharAt(utf8, at).length;
    return count;
}

std::size_t byteOffsetOfChar(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    for (; count > 0 && at < utf8.size(); --count)
        at += static_cast<unsigned char>(utf8[at]) < 0x80 ? 1 : utf8CharAt(utf8, at).length;
    return at;
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    return std::string(utf8.substr(0, byteOffsetOfChar(utf8, count)));
}

std::string_view charSlice(std::string_view utf8, std::size_t first, std::size_t count) {
    const std::size_t begin = byteOffsetOfChar(utf8, first);
    const std::size_t length = byteOffsetOfChar(utf8.substr(begin), count);
    return utf8.substr(begin, length);
}

}  // namespace tavrine::text
