#pragma once
// The generator: writes SQLite SQL from a bound tree alone (no catalog, no type decisions).
#include <string>

#include "sql/embedded/BoundExpr.h"

namespace tavrine::sql::embedded {

std::string generateSql(const BoundExpr& e);

}  // namespace tavrine::sql::embedded
