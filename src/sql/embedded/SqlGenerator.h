#pragma once
// The generator: writes SQLite SQL from a bound tree alone (no catalog, no type decisions).
#include <string>
#include <vector>

#include "sql/embedded/BoundExpr.h"
#include "sql/embedded/BoundQuery.h"
#include "sql/embedded/BoundStatements.h"

namespace tavrine::sql::embedded {

std::string generateSql(const BoundExpr& e);
// A query; its result columns are aliased "c1", "c2", ...
std::string generateSql(const BoundQuery& q);
std::string generateSql(const BoundTableRef& r);
// " ORDER BY ..." for non-empty terms.
std::string generateOrderBy(const std::vector<BoundTerm>& terms);

struct GeneratedInsert {
    std::string sql;
    std::string duplicateProbe;  // the key value a primary-key violation is about (see Translation)
};
GeneratedInsert generateSql(const BoundInsert& s);
std::string generateSql(const BoundUpdate& s);
std::string generateSql(const BoundDelete& s);
std::string generateSql(const BoundCteUpdate& s);

}  // namespace tavrine::sql::embedded
