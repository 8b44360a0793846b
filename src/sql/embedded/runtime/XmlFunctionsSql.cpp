// SQLite adapters of CAST(... AS xml) and the xml value() method.
#include <libxml/parser.h>

#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/SqlTypeName.h"
#include "sql/embedded/runtime/SqliteGlue.h"
#include "sql/embedded/runtime/Utf8.h"
#include "sql/embedded/runtime/XmlFragment.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

void toXmlFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    checkXmlFragment(textArg(argv[0]));
    sqlite3_result_value(ctx, argv[0]);
}

// x.value(path, type): a character type of length n cuts the value to n characters.
void xmlValueFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    const auto value = xmlValue(textArg(argv[0]), textArg(argv[1]));
    if (!value) return sqlite3_result_null(ctx);
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const SqlTypeName type = SqlTypeName::parse(textArg(argv[2]));
        if (type.isCharacter() && type.length >= 0)
            return resultText(ctx, charSlice(*value, 0, static_cast<std::size_t>(type.length)));
    }
    resultText(ctx, *value);
}

}  // namespace

void registerXmlFunctions(sqlite3* db) {
    xmlInitParser();  // once, before any thread parses
    define(db, fn::kToXml, 1, toXmlFn);
    define(db, fn::kXmlValue, 2, xmlValueFn);
    define(db, fn::kXmlValue, 3, xmlValueFn);
}

}  // namespace tavrine::sql::embedded::runtime
