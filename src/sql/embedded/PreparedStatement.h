#pragma once
// A prepared SQLite statement of a session's cache; `busy` while a result set or a write uses it.
#include <sqlite3.h>

namespace tavrine::sql::embedded {

struct PreparedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    ~PreparedStatement() { sqlite3_finalize(stmt); }
};

}  // namespace tavrine::sql::embedded
