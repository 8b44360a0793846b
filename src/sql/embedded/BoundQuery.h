#pragma once
// A query as the expressions that contain it see it: its SQL and its result columns.
#include <string>
#include <vector>

#include "sql/embedded/Translator.h"

namespace tavrine::sql::embedded {

struct BoundQuery {
    std::string sql;
    std::vector<OutColumn> columns;
};

}  // namespace tavrine::sql::embedded
