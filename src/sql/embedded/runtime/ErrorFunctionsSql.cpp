// tsql_raise(message[, number]): fails the statement with `message`, for SQL Server's run-time errors
// that the translator detects in SQL (a subquery returning more than one value, ...). Registered as
// not deterministic so that SQLite never evaluates it ahead of time, only where it is reached.
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/SqliteGlue.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

void raiseFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string message(textArg(argv[0]));
    sqlite3_result_error(ctx, message.empty() ? "Error raised by the server." : message.c_str(), -1);
}

}  // namespace

void registerErrorFunctions(sqlite3* db) {
    define(db, fn::kRaise, 1, raiseFn, false);
    define(db, fn::kRaise, 2, raiseFn, false);
}

}  // namespace tavrine::sql::embedded::runtime
