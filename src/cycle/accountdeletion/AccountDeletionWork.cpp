/*
 * Runs the deletion statements through the given StatementRunner. The lookup takes the first two
 * cells of the first row as counterpart and SOL ID, and the delete returns the count that execute
 * reports.
 */
#include "cycle/accountdeletion/AccountDeletionWork.h"

#include "text/Trim.h"

namespace tavrine::cycle::accountdeletion {
namespace {

// A null cell reads as an empty string; any other cell is trimmed text.
std::string cellText(const sql::Value& value) { return value.isNull() ? std::string() : text::trimmed(value.toText()); }

}  // namespace

std::optional<Mapping> findMapping(app::StatementRunner& sql, By by, std::string_view number) {
    const app::Rows rows = sql.rows(lookup(by, number));
    if (rows.empty()) return std::nullopt;
    return Mapping{cellText(rows.rows[0][0]), cellText(rows.rows[0][1])};
}

std::int64_t deleteMapping(app::StatementRunner& sql, By by, std::string_view number) {
    return sql.execute(deleteMappings(by, number));
}

}  // namespace tavrine::cycle::accountdeletion
