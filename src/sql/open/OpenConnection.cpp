#include "sql/open/OpenConnection.h"

#include "sql/embedded/EmbeddedServer.h"
#include "sql/odbc/OdbcConnection.h"
#include "sql/odbc/OdbcConnectionText.h"
#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::sql {

using text::lowerAscii;
using text::trimWhiteSpace;

bool isEmbeddedServerName(std::string_view server) { return lowerAscii(trimWhiteSpace(server)) == kEmbeddedServerName; }

std::map<std::string, std::string> parseConnectionText(std::string_view text) {
    std::map<std::string, std::string> out;
    for (const auto& attribute : odbc::splitConnectionText(text)) out[lowerAscii(trimWhiteSpace(attribute.key))] = attribute.value;
    return out;
}

std::string unbraced(std::string_view value) {
    std::string_view v = trimWhiteSpace(value);
    if (v.size() < 2 || v.front() != '{' || v.back() != '}') return std::string(value);
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        out += v[i];
        if (v[i] == '}' && v[i + 1] == '}') ++i;
    }
    return out;
}

std::unique_ptr<Connection> openConnection(std::string_view connectionText, const std::filesystem::path& programFolder) {
    auto keys = parseConnectionText(connectionText);
    if (isEmbeddedServerName(unbraced(keys["server"]))) {
        std::string database = keys.count("database") ? std::string(trimWhiteSpace(unbraced(keys["database"]))) : "master";
        return embedded::connect(programFolder / "server", unbraced(keys["uid"]), unbraced(keys["pwd"]), database);
    }
    return odbc::connect(connectionText);
}

}  // namespace tavrine::sql
