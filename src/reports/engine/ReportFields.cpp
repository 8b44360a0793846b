#include "reports/engine/ReportFields.h"

#include "common/Text.h"

namespace tavrine::reports {

std::string fieldL(std::string_view value, std::size_t width) {
    std::string out(value);
    const std::size_t length = characterCount(value);
    if (length < width) out.append(width - length, ' ');
    return out;
}

std::string fieldR(std::string_view value, std::size_t width) {
    const std::size_t length = characterCount(value);
    std::string out(length < width ? width - length : 0, ' ');
    out += value;
    return out;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string dashRule(std::size_t width) { return std::string(width, '-'); }

}  // namespace tavrine::reports
