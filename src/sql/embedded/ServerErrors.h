#pragma once
// SQL Server's error for a message that comes back from SQLite: either one raised by the runtime's
// functions (which carry SQL Server's text but not its number) or one of SQLite's own.
#include <string>

#include "sql/SqlError.h"

namespace tavrine::sql::embedded {

SqlError serverError(const std::string& sqliteMessage);

// SQL Server's text for statements nested or chained beyond what the server handles (191).
extern const char* const kNestedTooDeeply;

}  // namespace tavrine::sql::embedded
