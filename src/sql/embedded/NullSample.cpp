#include "sql/embedded/NullSample.h"

#include "sql/embedded/Catalog.h"
#include "sql/embedded/SqliteHandles.h"

namespace tavrine::sql::embedded {
namespace {

constexpr int kSampleRows = 64;
// Below this many row ids a scan costs less than any plan the hint could change.
constexpr sqlite3_int64 kFewestRows = 20000;
// A test is worth a hint when it keeps at most one row in sixteen of those read.
constexpr int kKeptShare = 16;

}  // namespace

std::optional<double> NullSample::likelihood(bool negated) const {
    const int kept = negated ? rows - nulls : nulls;
    if (rows == 0 || kept * kKeptShare > rows) return std::nullopt;
    // Half a row more than was seen: none seen is still some.
    return (kept + 0.5) / (rows + 1);
}

std::optional<NullSample> leadingNulls(sqlite3* db, const std::string& attach, const std::string& table,
                                       const std::string& column) {
    constexpr int kLeadingRows = 1000;
    const std::string sql = "SELECT count(*), count(" + quoteId(column) + ") FROM (SELECT " + quoteId(column) + " FROM " +
                            quoteId(attach) + "." + quoteId(table) + " LIMIT " + std::to_string(kLeadingRows) + ")";
    Statement probe;
    if (probe.prepare(db, sql) != SQLITE_OK || sqlite3_step(probe.get()) != SQLITE_ROW) return std::nullopt;
    const auto rows = sqlite3_column_int(probe.get(), 0), filled = sqlite3_column_int(probe.get(), 1);
    if (rows == 0) return std::nullopt;
    return NullSample{.rows = rows, .nulls = rows - filled};
}

std::optional<NullSample> sampleNulls(sqlite3* db, const std::string& attach, const std::string& table,
                                      const std::string& column) {
    const std::string from = " FROM " + quoteId(attach) + "." + quoteId(table);
    // Each end read alone: SQLite seeks for min() or max() only when it is the one aggregate.
    auto end = [&](const char* order) -> std::optional<sqlite3_int64> {
        Statement q;
        if (q.prepare(db, "SELECT rowid" + from + " ORDER BY rowid " + order + " LIMIT 1") != SQLITE_OK ||
            sqlite3_step(q.get()) != SQLITE_ROW)
            return std::nullopt;
        return sqlite3_column_int64(q.get(), 0);
    };
    const std::optional<sqlite3_int64> first = end("ASC"), last = end("DESC");
    if (!first || !last || *last - *first < kFewestRows) return std::nullopt;
    Statement probe;
    if (probe.prepare(db, "SELECT " + quoteId(column) + " IS NULL" + from + " WHERE rowid >= ?1 ORDER BY rowid LIMIT 1") != SQLITE_OK)
        return std::nullopt;
    NullSample sample;
    const double step = static_cast<double>(*last - *first) / kSampleRows;
    for (int i = 0; i < kSampleRows; ++i) {
        sqlite3_reset(probe.get());
        sqlite3_bind_int64(probe.get(), 1, *first + static_cast<sqlite3_int64>(step * (i + 0.5)));
        if (sqlite3_step(probe.get()) != SQLITE_ROW) continue;
        ++sample.rows;
        sample.nulls += sqlite3_column_int(probe.get(), 0);
    }
    return sample;
}

}  // namespace tavrine::sql::embedded
