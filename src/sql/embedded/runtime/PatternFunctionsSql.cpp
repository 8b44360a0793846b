// SQLite adapters of LIKE (overriding SQLite's own) and PATINDEX. The compiled pattern is kept as
// auxiliary data, so a constant pattern is compiled once per statement.
#include <string>

#include "sql/embedded/runtime/LikePattern.h"
#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/SqliteGlue.h"
#include "sql/embedded/runtime/Utf8.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

void deletePattern(void* p) { delete static_cast<LikePattern*>(p); }

const LikePattern* compiledPattern(sqlite3_context* ctx, sqlite3_value* pattern, std::optional<char32_t> escape) {
    auto* cached = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (cached && cached->escape() == escape) return cached;
    auto* compiled = new LikePattern(textArg(pattern), escape);
    sqlite3_set_auxdata(ctx, 0, compiled, deletePattern);
    // SQLite may have dropped it already (non-constant pattern): ask again.
    cached = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    return cached;
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::optional<char32_t> escape;
    if (argc > 2) {
        const std::string_view e = textArg(argv[2]);
        if (characterCount(e) != 1) {
            const std::string message = "The invalid escape character \"" + std::string(e) +
                                        "\" was specified in a LIKE predicate.";
            return sqlite3_result_error(ctx, message.c_str(), -1);
        }
        std::size_t pos = 0;
        escape = decodeUtf8(e, pos);
    }
    const LikePattern* pattern = compiledPattern(ctx, argv[0], escape);
    if (!pattern) {
        // Not cacheable and already freed: compile a local copy.
        sqlite3_result_int(ctx, likeMatch(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, pattern->matches(textArg(argv[1])) ? 1 : 0);
}

void patIndexFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const LikePattern* pattern = compiledPattern(ctx, argv[0], std::nullopt);
    sqlite3_result_int64(ctx, pattern ? pattern->find(textArg(argv[1])) : patIndex(textArg(argv[0]), textArg(argv[1])));
}

}  // namespace

void registerPatternFunctions(sqlite3* db) {
    define(db, "like", 2, likeFn);
    define(db, "like", 3, likeFn);
    define(db, "tsql_patindex", 2, patIndexFn);
}

}  // namespace tavrine::sql::embedded::runtime
