// SQLite adapters of the string built-ins.
#include <string>

#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/SqliteGlue.h"
#include "sql/embedded/runtime/TextFunctions.h"
#include "sql/embedded/runtime/Utf8.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

void lenFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, tsqlLen(textArg(argv[0])));
}

// Characters for text (single-byte code page), bytes for blobs, 4 or 8 for integers, 8 for reals.
void dataLengthFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_BLOB: return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        case SQLITE_INTEGER: {
            const std::int64_t v = sqlite3_value_int64(argv[0]);
            return sqlite3_result_int64(ctx, v >= INT32_MIN && v <= INT32_MAX ? 4 : 8);
        }
        case SQLITE_FLOAT: return sqlite3_result_int64(ctx, 8);
        default: return sqlite3_result_int64(ctx, static_cast<std::int64_t>(characterCount(textArg(argv[0]))));
    }
}

template <std::string (*F)(std::string_view, std::int64_t)>
void textIntFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, F(textArg(argv[0]), intArg(argv[1])));
}

void substringFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, tsqlSubstring(textArg(argv[0]), intArg(argv[1]), intArg(argv[2])));
}

template <std::string_view (*F)(std::string_view)>
void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, F(textArg(argv[0])));
}

template <std::string (*F)(std::string_view)>
void caseFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, F(textArg(argv[0])));
}

void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, tsqlReplace(textArg(argv[0]), textArg(argv[1]), textArg(argv[2])));
}

void charIndexFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, tsqlCharIndex(textArg(argv[0]), textArg(argv[1]), argc > 2 ? intArg(argv[2]) : 1));
}

void spaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv) || intArg(argv[0]) < 0) return sqlite3_result_null(ctx);
    resultText(ctx, tsqlReplicate(" ", intArg(argv[0])));
}

// tsql_replicate(text, count[, limit]): a result of a type other than max stops at `limit`
// characters (8000, or 4000 for Unicode), as SQL Server's does.
void replicateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(2, argv) || intArg(argv[1]) < 0) return sqlite3_result_null(ctx);
    const std::string_view text = textArg(argv[0]);
    std::int64_t count = intArg(argv[1]);
    if (argc < 3 || sqlite3_value_type(argv[2]) == SQLITE_NULL) return resultText(ctx, tsqlReplicate(text, count));
    const std::int64_t limit = intArg(argv[2]);
    const auto chars = static_cast<std::int64_t>(characterCount(text));
    if (chars > 0 && count > limit / chars + 1) count = limit / chars + 1;
    resultText(ctx, tsqlLeft(tsqlReplicate(text, count), limit));
}

void padFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, padToChars(textArg(argv[0]), intArg(argv[1])));
}

// Blobs are checked by byte length; text by characters, trailing blanks may be cut.
void fitFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    const std::int64_t limit = intArg(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        if (sqlite3_value_bytes(argv[0]) > limit)
            return sqlite3_result_error(ctx, "String or binary data would be truncated.", -1);
        return sqlite3_result_value(ctx, argv[0]);
    }
    resultText(ctx, fitToChars(textArg(argv[0]), limit));
}

// '+' whose operand types the translator could not tell: text on either side concatenates.
void plusFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int a = sqlite3_value_type(argv[0]), b = sqlite3_value_type(argv[1]);
    if (a == SQLITE_TEXT || b == SQLITE_TEXT) {
        std::string out(textArg(argv[0]));
        out += textArg(argv[1]);
        return resultText(ctx, out);
    }
    if (a == SQLITE_INTEGER && b == SQLITE_INTEGER) {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &sum))
            return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type bigint.", -1);
        return sqlite3_result_int64(ctx, sum);
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

}  // namespace

void registerTextFunctions(sqlite3* db) {
    define(db, "tsql_len", 1, lenFn);
    define(db, "tsql_datalength", 1, dataLengthFn);
    define(db, "tsql_left", 2, textIntFn<tsqlLeft>);
    define(db, "tsql_right", 2, textIntFn<tsqlRight>);
    define(db, "tsql_substring", 3, substringFn);
    define(db, "tsql_ltrim", 1, trimFn<stripLeadingBlanks>);
    define(db, "tsql_rtrim", 1, trimFn<stripTrailingBlanks>);
    define(db, "tsql_upper", 1, caseFn<tsqlUpper>);
    define(db, "tsql_lower", 1, caseFn<tsqlLower>);
    define(db, "tsql_replace", 3, replaceFn);
    define(db, "tsql_charindex", 2, charIndexFn);
    define(db, "tsql_charindex", 3, charIndexFn);
    define(db, "tsql_space", 1, spaceFn);
    define(db, "tsql_replicate", 2, replicateFn);
    define(db, "tsql_replicate", 3, replicateFn);
    define(db, "tsql_pad", 2, padFn);
    define(db, "tsql_fit", 2, fitFn);
    define(db, "tsql_plus", 2, plusFn);
}

}  // namespace tavrine::sql::embedded::runtime
