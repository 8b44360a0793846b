#pragma once
// The generator: writes SQLite SQL from a bound tree alone (no catalog, no type decisions).
#include <string>
#include <vector>

#include "sql/embedded/BoundExpr.h"
#include "sql/embedded/BoundQuery.h"

namespace tavrine::sql::embedded {

std::string generateSql(const BoundExpr& e);
// A query; its result columns are aliased "c1", "c2", ...
std::string generateSql(const BoundQuery& q);
std::string generateSql(const BoundTableRef& r);
// " ORDER BY ..." for non-empty terms.
std::string generateOrderBy(const std::vector<BoundTerm>& terms);

}  // namespace tavrine::sql::embedded
