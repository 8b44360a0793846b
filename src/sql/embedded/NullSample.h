#pragma once
// How often a column is NULL, judged from some of a table's rows. Rows spread over a large table
// guide the planner: SQLite takes an IS NULL test on an unindexed column to keep nearly every row;
// where a sample shows otherwise (the few lines of a day's table not yet stamped), the translation
// says so with likelihood(), and the planner starts from those rows instead of scanning another
// table and seeking into this one. The first rows decide whether the server's index on a column
// leaves its NULLs out.
#include <optional>
#include <string>

#include <sqlite3.h>

namespace tavrine::sql::embedded {

struct NullSample {
    int rows = 0;   // rows read
    int nulls = 0;  // of them NULL in the column

    // The likelihood to write for `IS NULL` (or, `negated`, `IS NOT NULL`): only when the test
    // keeps a small share of the rows read, since SQLite's own guess is right otherwise.
    std::optional<double> likelihood(bool negated) const;
    bool mostlyNull() const { return nulls * 2 > rows; }
};

// Reads the column in the table's first 1,000 rows; nothing for an empty table.
std::optional<NullSample> leadingNulls(sqlite3* db, const std::string& attach, const std::string& table,
                                       const std::string& column);

// Reads the column in rows at evenly spaced row ids of `table`; nothing for a table of few rows
// or one without row ids.
std::optional<NullSample> sampleNulls(sqlite3* db, const std::string& attach, const std::string& table,
                                      const std::string& column);

}  // namespace tavrine::sql::embedded
