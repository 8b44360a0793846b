// The entry points of the embedded server (EmbeddedServer.h, ServerSettings.h).
#include "sql/embedded/EmbeddedServer.h"

#include <sqlite3.h>

#include "sql/embedded/ServerSettings.h"
#include "sql/embedded/Session.h"
#include "sql/embedded/SqliteUtil.h"
#include "sql/embedded/runtime/ServerMessages.h"

namespace tavrine::sql::embedded {

std::unique_ptr<Connection> connect(const std::filesystem::path& dataFolder, std::string_view login, std::string_view password,
                                    std::string_view database) {
    auto s = std::make_unique<Session>(dataFolder, false);
    s->login(login, password);
    try {
        s->use(std::string(database.empty() ? "master" : database));
    } catch (const SqlError&) {
        throw sqlError(msg::kCannotOpenDatabase, database);
    }
    return s;
}

void configureSqliteBeforeFirstUse() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

std::unique_ptr<Connection> openAsOwner(const std::filesystem::path& dataFolder) {
    return std::make_unique<Session>(dataFolder, true);
}

std::vector<std::unique_ptr<ResultSet>> queryAll(Connection& connection, std::string_view tsql) {
    if (auto* session = dynamic_cast<Session*>(&connection)) return session->queryAll(tsql);
    std::vector<std::unique_ptr<ResultSet>> one;
    one.push_back(connection.query(tsql));
    return one;
}

void setServerSetting(const std::filesystem::path& dataFolder, std::string_view name, std::string_view value) {
    Session s(dataFolder, true);
    Prepared q(s.handle(), "INSERT OR REPLACE INTO main._tsql_settings VALUES (lower(?1), ?2)");
    q.bind(1, std::string(name)).bind(2, std::string(value));
    q.step();
}

void setLoginPassword(const std::filesystem::path& dataFolder, std::string_view login, std::string_view password) {
    Session s(dataFolder, true);
    Prepared up(s.handle(), "UPDATE main._tsql_logins SET password = ?2 WHERE name = ?1");
    up.bind(1, std::string(login)).bind(2, std::string(password));
    up.step();
    if (sqlite3_changes(s.handle()) == 0) {
        Prepared ins(s.handle(), "INSERT INTO main._tsql_logins VALUES (?1, ?2, 'master', 'us_english', randomblob(16))");
        ins.bind(1, std::string(login)).bind(2, std::string(password));
        ins.step();
    }
}

}  // namespace tavrine::sql::embedded
