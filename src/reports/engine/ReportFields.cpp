#include "reports/engine/ReportFields.h"

namespace tavrine::reports {
namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!continuationByte(c)) ++count;
    return count;
}

std::string fieldL(std::string_view value, std::size_t width) {
    std::string out(value);
    std::size_t length = characterCount(value);
    if (length < width) out.append(width - length, ' ');
    return out;
}

std::string fieldR(std::string_view value, std::size_t width) {
    std::size_t length = characterCount(value);
    std::string out(length < width ? width - length : 0, ' ');
    out += value;
    return out;
}

std::string firstChars(std::string_view value, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (continuationByte(value[i])) continue;
        if (seen == n) return std::string(value.substr(0, i));
        ++seen;
    }
    return std::string(value);
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string dashRule(std::size_t width) { return std::string(width, '-'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tavrine::reports
