#pragma once
// A number written in a statement: its T-SQL type (int, bigint, decimal(p,s) by its digits, float
// with an exponent) and the value SQLite is given for it (exact numbers scaled by 10000).
#include <string>

#include "sql/embedded/SqlType.h"

namespace tavrine::sql::embedded {

struct NumberLiteral {
    std::string sql;  // SQLite literal text
    SqlType type;
    bool isFloat() const { return type.kind == TypeKind::Float; }
};

// Throws error 8115 for an exact number beyond what the server keeps.
NumberLiteral numberLiteral(const std::string& text);

}  // namespace tavrine::sql::embedded
