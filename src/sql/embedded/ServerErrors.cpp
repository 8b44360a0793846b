#include "sql/embedded/ServerErrors.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "sql/embedded/runtime/ServerMessages.h"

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
    {"Conversion failed when converting date and/or time", 241},
    {"Conversion failed when converting from a character string to uniqueidentifier", 8169},
    {"Conversion failed when converting the", 245},
    {"The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.", 242},
    {"Error converting data type", 8114},
    {"Cannot convert a char value to money.", 235},
};

}  // namespace

SqlError serverError(const std::string& message) {
    for (const auto& known : kRuntimeMessages)
        if (startsWith(message, known.prefix)) return SqlError(message, known.number);
    constexpr std::string_view kUnsupported = " is not supported by this server.";
    if (message.size() > kUnsupported.size() && message.compare(message.size() - kUnsupported.size(), kUnsupported.size(), kUnsupported) == 0)
        return SqlError(message, kNotSupported);
    // SQLite's own limits on statement size: its parser stack, expression depth and UNION terms.
    if (message == "parser stack overflow" || startsWith(message, "Expression tree is too large") ||
        startsWith(message, "too many terms in compound SELECT"))
        return SqlError(kNestedTooDeeply, 191);
    if (startsWith(message, "database is locked") || startsWith(message, "database table is locked") ||
        startsWith(message, "database schema is locked"))
        return SqlError("Lock request time out period exceeded.", kLockTimeout);
    if (startsWith(message, "cannot modify ") && message.ends_with(" because it is a view"))
        return notSupported("Changing rows through a view");
    if (message == "integer overflow") return arithmeticOverflow("bigint");
    if (message == "out of memory") return SqlError("There is insufficient system memory in resource pool 'default' to run this query.", 701);
    // Any other message of SQLite's own (they start in lower case; SQL Server's and the runtime's do
    // not) refuses the SQL written for it: a fault of the translation, never the user's syntax. The
    // troubles of its files keep their text, which the callers that name the file read.
    constexpr std::string_view kFileTroubles[] = {"disk I/O error", "database disk image is malformed", "database or disk is full",
                                                  "file is not a database", "attempt to write a readonly database", "unable to open"};
    const bool fileTrouble = std::any_of(std::begin(kFileTroubles), std::end(kFileTroubles),
                                         [&](std::string_view t) { return startsWith(message, t); });
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z' && !fileTrouble)
        return SqlError("Internal Query Processor Error: The query processor could not produce a query plan.", 8624);
    return SqlError(message);
}

SqlError notSupported(const std::string& what) { return SqlError(what + " is not supported by this server.", kNotSupported); }

std::string fileProblem(const std::filesystem::path& file, const std::string& problem) {
    return "Unable to open the physical file \"" + file.string() + "\": " + problem + ".";
}

SqlError fileError(const std::filesystem::path& file, const std::string& message, int number) {
    if (number == kFileProblem || number == kLockTimeout) return SqlError(message, number);
    auto named = [&](const std::string& problem) { return SqlError(fileProblem(file, problem), kFileProblem); };
    if (startsWith(message, "file is not a database") || startsWith(message, "database disk image is malformed"))
        return named("the file is damaged or is not a database file (" + message + ")");
    if (startsWith(message, "attempt to write a readonly database") || startsWith(message, "unable to open database file")) {
        std::error_code ignored;
        const bool folderThere = std::filesystem::is_directory(file.parent_path(), ignored);
        if (!folderThere) return named("the folder " + file.parent_path().string() + " does not exist");
        return named("the file or its folder cannot be written (read-only or no permission: " + message + ")");
    }
    if (startsWith(message, "database or disk is full")) return named("the disk is full");
    return SqlError(message, number);
}

void checkServerFiles(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored))
        throw SqlError(fileProblem(folder, "the server's folder does not exist"), kFileProblem);
    if (!std::filesystem::exists(folder / "master.db", ignored))
        throw SqlError(fileProblem(folder / "master.db", "the server's master database is missing"), kFileProblem);
}

}  // namespace tavrine::sql::embedded
