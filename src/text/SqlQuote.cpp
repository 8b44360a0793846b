#include "text/SqlQuote.h"

namespace tavrine::text {

std::string escaped(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (char c : value) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string quoted(std::string_view value) { return "'" + escaped(value) + "'"; }

}  // namespace tavrine::text
