#include "sql/embedded/ServerErrors.h"

#include <string_view>

namespace tavrine::sql::embedded {

const char* const kNestedTooDeeply =
    "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries.";

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

struct KnownMessage {
    std::string_view prefix;
    int number;
};

// Messages the runtime raises with SQL Server's text.
constexpr KnownMessage kRuntimeMessages[] = {
    {"Arithmetic overflow error for data type", 220},
    {"Arithmetic overflow error", 8115},
    {"Divide by zero error encountered.", 8134},
    {"Subquery returned more than 1 value.", 512},
    {"Conversion failed when converting", 241},
    {"Error converting data type", 8114},
    {"Cannot convert a char value to money.", 235},
};

}  // namespace

SqlError serverError(const std::string& message) {
    for (const auto& known : kRuntimeMessages)
        if (startsWith(message, known.prefix)) return SqlError(message, known.number);
    // SQLite's own limits on statement size: its parser stack, expression depth and UNION terms.
    if (message == "parser stack overflow" || startsWith(message, "Expression tree is too large") ||
        startsWith(message, "too many terms in compound SELECT"))
        return SqlError(kNestedTooDeeply, 191);
    if (message == "database is locked" || startsWith(message, "database is locked") || message == "database table is locked")
        return SqlError("Lock request time out period exceeded.", 1222);
    if (message == "integer overflow") return SqlError("Arithmetic overflow error converting expression to data type bigint.", 8115);
    return SqlError(message);
}

}  // namespace tavrine::sql::embedded
