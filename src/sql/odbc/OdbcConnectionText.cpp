#include "sql/odbc/OdbcConnectionText.h"

#include <algorithm>

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::sql::odbc {
namespace {

// End of a value starting at `pos`: past the closing brace of a braced value, else at the next ';'.
std::size_t valueEnd(std::string_view text, std::size_t pos) {
    std::size_t start = pos;
    while (start < text.size() && text[start] == ' ') ++start;
    if (start < text.size() && text[start] == '{') {
        for (std::size_t i = start + 1; i < text.size(); ++i) {
            if (text[i] != '}') continue;
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            std::size_t semicolon = text.find(';', i + 1);
            return semicolon == std::string_view::npos ? text.size() : semicolon;
        }
        return text.size();
    }
    std::size_t semicolon = text.find(';', pos);
    return semicolon == std::string_view::npos ? text.size() : semicolon;
}

}  // namespace

std::vector<ConnectionAttribute> splitConnectionText(std::string_view text) {
    std::vector<ConnectionAttribute> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eq = text.find('=', pos);
        std::size_t semicolon = text.find(';', pos);
        if (eq == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < eq)) {
            if (semicolon == std::string_view::npos) break;
            pos = semicolon + 1;  // a fragment without '=' carries nothing
            continue;
        }
        std::size_t end = valueEnd(text, eq + 1);
        std::string_view key = text::trimWhiteSpace(text.substr(pos, eq - pos));
        if (!key.empty()) out.push_back({std::string(key), std::string(text.substr(eq + 1, end - eq - 1))});
        pos = end + 1;
    }
    return out;
}

std::string driverManagerText(std::string_view connectionText) {
    auto attributes = splitConnectionText(connectionText);
    auto isSource = [](const ConnectionAttribute& a) { return text::equalsNoCase(a.key, "dsn") || text::equalsNoCase(a.key, "driver"); };
    auto first = std::find_if(attributes.begin(), attributes.end(), isSource);
    std::string out;
    bool charsetGiven = false;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (isSource(*it) && it != first && !text::equalsNoCase(it->key, first->key)) continue;
        charsetGiven = charsetGiven || text::equalsNoCase(it->key, "clientcharset");
        out += it->key + "=" + it->value + ";";
    }
    if (!charsetGiven) out += "ClientCharset=UTF-8;";
    return out;
}

}  // namespace tavrine::sql::odbc
