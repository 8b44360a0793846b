// SQLite adapter of BINARY_CHECKSUM: tsql_binary_checksum(type1, value1, type2, value2, ...).
// A NULL or empty type name takes the type from the stored value.
#include "sql/embedded/runtime/BinaryChecksum.h"
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/Registration.h"
#include "sql/embedded/runtime/SqliteGlue.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using namespace glue;

void deleteType(void* p) { delete static_cast<ChecksumType*>(p); }

// Type names are nearly always constants: sort each once per statement.
ChecksumType typeOf(sqlite3_value* name) {
    const std::string_view text = textArg(name);
    return text.empty() ? ChecksumType{} : ChecksumType{SqlTypeName::parse(text)};
}

const ChecksumType& typeAt(sqlite3_context* ctx, sqlite3_value** argv, int i, ChecksumType& scratch) {
    if (const auto* cached = static_cast<const ChecksumType*>(sqlite3_get_auxdata(ctx, i))) return *cached;
    scratch = typeOf(argv[i]);
    sqlite3_set_auxdata(ctx, i, new ChecksumType(scratch), deleteType);
    return scratch;
}

void binaryChecksumFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2 || argc % 2 != 0)
        return sqlite3_result_error(ctx, "tsql_binary_checksum takes pairs of a type name and a value.", -1);
    BinaryChecksumBuilder builder;
    ChecksumType scratch;
    for (int i = 0; i < argc; i += 2) builder.add(typeAt(ctx, argv, i, scratch), storedArg(argv[i + 1]));
    sqlite3_result_int(ctx, builder.result());
}

}  // namespace

void registerChecksumFunctions(sqlite3* db) { define(db, fn::kBinaryChecksum, -1, binaryChecksumFn); }

}  // namespace tavrine::sql::embedded::runtime
