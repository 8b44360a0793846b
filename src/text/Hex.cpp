#include "text/Hex.h"

namespace tavrine::text {

char hexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string hexOf(std::string_view bytes) {
    std::string out;
    out.reserve(2 * bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += hexDigit(byte >> 4);
        out += hexDigit(byte);
    }
    return out;
}

}  // namespace tavrine::text
