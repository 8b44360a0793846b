/*
 * Both the wanted name and every header cell are trimmed first, so duplicate headers resolve to
 * the leftmost match.
 */
#include "xls/Sheet.h"

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::xls {

std::optional<std::size_t> Sheet::column(std::string_view wanted) const {
    wanted = text::trimSpaces(wanted);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (text::equalsNoCase(text::trimSpaces(header[i]), wanted)) return i;
    return std::nullopt;
}

}  // namespace tavrine::xls
