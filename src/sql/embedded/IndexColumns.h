#pragma once
// The indexes a statement would want: equality-searched columns and ordered first-n-rows shapes.
// The binder reports each plain column compared by equality; the rest is decided here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sql/embedded/Ast.h"
#include "sql/embedded/Catalog.h"
#include "sql/embedded/SqlType.h"

namespace tavrine::sql::embedded {

// A column of a base table that a statement searches by equality: the server keeps an index on it.
struct SearchedColumn {
    std::string attachName;
    std::string sqliteName;
    std::string column;  // as declared
};

// A statement that takes the first n rows of one table, filtered by equality and IS NULL on some
// columns and ordered by others: the server keeps an index on the equality columns followed by the
// order columns, holding only the rows whose IS NULL columns are null, so that each run reads
// about n rows instead of sorting the whole filtered set, and a row leaves the index when the
// statement fills one of those columns (as a split numbering its files does). The index serves
// one split: a run that finds fewer than n rows has exhausted it, and the index is dropped so
// that the writes of the days between splits do not keep it up.
struct OrderedSearch {
    std::string attachName;
    std::string sqliteName;
    std::vector<std::string> columns;      // as declared: the equality columns, then the order's
    std::vector<std::string> nullColumns;  // the rows indexed: those where these are NULL
    std::int64_t rows = 0;                 // n
};

// The name of the server's index serving `search`.
std::string orderedIndexName(const OrderedSearch& search);

class IndexColumns {
public:
    // An equality search on a plain, unconverted column of `table`, seen through the table
    // reference `sourceId`. Columns of few distinct values are not kept.
    void noteSearch(const TableDefP& table, const std::string& column, int sourceId, const SqlType& type);

    std::size_t mark() const { return searches_.size(); }
    // One conjunction needs one index per table reference: when its key's first column is
    // searched, none (the key's entry stays, for enclosing conjunctions to see); otherwise the
    // first column searched. Applies to the searches noted since `mark`.
    void onePerReference(std::size_t mark);

    // Notes the index that serves "the first n rows of `def` where <equalities> order by <columns>":
    // the columns compared with = to a value or tested IS NULL in the top-level conjunction, then
    // the ORDER BY columns (plain columns of the table, all in one direction).
    void noteOrderedSearch(const TableDefP& def, const std::string& alias, const Expr* where, const std::vector<OrderItem>& order,
                           std::int64_t rows);

    // The searched columns, none of them a key's first column, each once.
    std::vector<SearchedColumn> searched() const;
    const std::vector<OrderedSearch>& ordered() const { return ordered_; }

private:
    struct Search {
        TableDefP table;
        std::string column;
        int sourceId = 0;
    };
    std::vector<Search> searches_;
    std::vector<OrderedSearch> ordered_;
};

}  // namespace tavrine::sql::embedded
