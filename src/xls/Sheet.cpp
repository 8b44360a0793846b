#include "xls/Sheet.h"

#include "xls/AsciiCase.h"

namespace tavrine::xls {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::size_t> Sheet::column(std::string_view wanted) const {
    wanted = trimmed(wanted);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (equalIgnoringAsciiCase(trimmed(header[i]), wanted)) return i;
    return std::nullopt;
}

}  // namespace tavrine::xls
