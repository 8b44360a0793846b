// SQLite adapters of the datetime conversions and built-ins. Datetimes travel as storage text
// "yyyy-mm-dd hh:mm:ss.fff".
#include <cmath>

#include "sql/embedded/runtime/DateArithmetic.h"
#include "sql/embedded/runtime/DateTimeFormat.h"
#include "sql/embedded/runtime/DateTimeParse.h"
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/ServerMessages.h"
#include "sql/embedded/runtime/SqlTypeName.h"
#include "sql/embedded/runtime/SqliteGlue.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

DateTimeKind kindOf(std::string_view typeName) {
    const std::string base = SqlTypeName::parse(typeName).base;
    if (base == "smalldatetime") return DateTimeKind::SmallDateTime;
    if (base == "date") return DateTimeKind::Date;
    return DateTimeKind::DateTime;
}

// Numbers are days since 1900-01-01, the fraction a part of a day.
DateTime fromDayNumber(double days, DateTimeKind kind) {
    const double ms = std::round(days * 86400000.0);
    if (!(std::fabs(ms) < 86400000.0 * 3000000))
        throw arithmeticOverflow("datetime");
    DateTime v = roundToKind(fromMilliseconds(static_cast<std::int64_t>(ms)), kind);
    try {
        checkDateTimeRange(v, kind);
    } catch (const SqlError&) {
        throw arithmeticOverflow("datetime");
    }
    return v;
}

DateTime dateArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return fromDayNumber(sqlite3_value_double(v), DateTimeKind::DateTime);
        default: return dateTimeFromStorage(textArg(v));
    }
}

void toDateTimeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(1, argv)) return sqlite3_result_null(ctx);
    const DateTimeKind kind = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? kindOf(textArg(argv[1]))
                                                                                      : DateTimeKind::DateTime;
    DateTime v;
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: v = fromDayNumber(sqlite3_value_double(argv[0]), kind); break;
        default: {
            const bool styled = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL;
            const DateOrder order = styled ? dateOrderForStyle(sqlite3_value_int(argv[2])) : DateOrder::Mdy;
            v = parseDateTimeText(textArg(argv[0]), order, kind);
        }
    }
    resultText(ctx, v.toIso());
}

void toTextFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(1, argv)) return sqlite3_result_null(ctx);
    const int style = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? sqlite3_value_int(argv[1]) : 0;
    resultText(ctx, formatDateTime(dateArg(argv[0]), style));
}

void getDateFn(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, currentDateTime().toIso()); }

void dateAddFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, dateAdd(textArg(argv[0]), intArg(argv[1]), dateArg(argv[2])).toIso());
}

void dateDiffFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, dateDiff(textArg(argv[0]), dateArg(argv[1]), dateArg(argv[2])));
}

void datePartFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, datePart(textArg(argv[0]), dateArg(argv[1])));
}

template <const char* Part>
void namedPartFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, datePart(Part, dateArg(argv[0])));
}

constexpr char kYear[] = "year";
constexpr char kMonth[] = "month";
constexpr char kDay[] = "day";

}  // namespace

void registerDateTimeFunctions(sqlite3* db) {
    define(db, fn::kToDatetime, 1, toDateTimeFn);
    define(db, fn::kToDatetime, 2, toDateTimeFn);
    define(db, fn::kToDatetime, 3, toDateTimeFn);
    define(db, fn::kDatetimeToText, 1, toTextFn);
    define(db, fn::kDatetimeToText, 2, toTextFn);
    define(db, fn::kGetdate, 0, getDateFn, false);
    define(db, fn::kDateadd, 3, dateAddFn);
    define(db, fn::kDatediff, 3, dateDiffFn);
    define(db, fn::kDatepart, 2, datePartFn);
    define(db, fn::kYear, 1, namedPartFn<kYear>);
    define(db, fn::kMonth, 1, namedPartFn<kMonth>);
    define(db, fn::kDay, 1, namedPartFn<kDay>);
}

}  // namespace tavrine::sql::embedded::runtime
