#pragma once
// A site's second and later days: the embedded server keeps the indexes it made for the day's
// searches in its files, and a person keeps the indexes written for the day by hand. An earlier
// day run on a scratch copy shows which indexes the server makes; they are then made in the
// pristine world, so that neither side's timed day pays for building the indexes it keeps (the
// hand-written side has had its indexes from the start).
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StatementTrace.h"
#include "sql/embedded/EmbeddedServer.h"

namespace bench {

inline std::vector<std::string> sqliteColumn(sqlite3* db, const std::string& query) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::string> out;
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// Runs `day` on a scratch copy of `pristine`, then makes the indexes the embedded server made
// during it and kept in the pristine server's files.
inline void keepIndexesOfEarlierDay(const std::filesystem::path& pristine, const std::filesystem::path& scratch,
                                    const std::function<void(tavrine::sql::Connection&)>& day) {
    namespace fs = std::filesystem;
    fs::remove_all(scratch);
    fs::copy(pristine, scratch, fs::copy_options::recursive);
    std::vector<std::string> indexes;
    {
        auto connection = tavrine::sql::embedded::openAsOwner(scratch / "server");
        day(*connection);
        sqlite3* db = sqliteHandle(*connection);
        for (const std::string& schema : sqliteColumn(db, "SELECT name FROM pragma_database_list WHERE name NOT IN ('temp')"))
            for (const std::string& sql : sqliteColumn(db, "SELECT sql FROM \"" + schema + "\".sqlite_master WHERE type = 'index' AND name LIKE 'ix$%'")) {
                const std::string prefix = "CREATE INDEX ";
                if (sql.rfind(prefix, 0) != 0) throw std::runtime_error("unexpected index: " + sql);
                indexes.push_back("CREATE INDEX IF NOT EXISTS \"" + schema + "\"." + sql.substr(prefix.size()));
            }
        connection->close();
    }
    fs::remove_all(scratch);
    auto connection = tavrine::sql::embedded::openAsOwner(pristine / "server");
    sqlite3* db = sqliteHandle(*connection);
    connection->execute("select count(*) from kolvazal.dbo.TavrineTrantemp");  // attaches the database
    for (const std::string& sql : indexes) sqliteExec(db, sql);
    sqliteExec(db, "ANALYZE kolvazal");
    connection->close();
}

}  // namespace bench
