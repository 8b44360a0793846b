/*
 * Builds connection text for the shared and administrative sa connections and opens them through
 * sql::openConnection with the program folder. The shared connection lives in session.connection
 * and the administrative one in session.adminConnection, and each open replaces the earlier one.
 */
#include "app/shell/Connect.h"

#include "common/Text.h"
#include "sql/open/OpenConnection.h"

namespace tavrine::app {
namespace {

std::unique_ptr<sql::Connection> open(const std::string& text, const Session& session) {
    auto connection = sql::openConnection(text, session.programFolder);
    // Date literals are written month first; make the session read them that way whatever
    // the login's language is.
    connection->execute("SET DATEFORMAT mdy");
    return connection;
}

}  // namespace

std::string connectionValue(std::string_view value) {
    bool plain = value.find_first_of(";{}") == std::string_view::npos &&
                 (value.empty() || (value.front() != ' ' && value.back() != ' '));
    // For example, a;b becomes {a;b} and x}y becomes {x}}y}; an empty value is returned unchanged.
    if (plain) return std::string(value);
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + "}";
}

std::string sharedConnectionText(std::string_view password, std::string_view server) {
    return "uid=sa;pwd=" + connectionValue(password) + ";server=" + connectionValue(server) + ";" +
           "driver={SQL Server};" + "database=master;dsn=\u2019\u2019;";
}

// Unlike the shared text, every value here is trimmed before it is quoted.
std::string adminConnectionText(std::string_view server, std::string_view password, std::string_view database) {
    return "driver={SQL Server};server=" + connectionValue(trimmed(server)) + ";uid=sa;PWD=" +
           connectionValue(trimmed(password)) + ";database=" + connectionValue(trimmed(database));
}

void openShared(Session& session, const std::string& connectionText) {
    session.closeConnection();
    session.connection = open(connectionText, session);
}

void ConnectMaster(Session& session) {
    openShared(session, sharedConnectionText(session.sharedPassword, session.serverName));
}

void connectShared(Session& session, StatementRunner& sql) {
    ConnectMaster(session);
    sql.rebind(session.db());
}

std::unique_ptr<sql::Connection> openAdminConnection(const Session& session, std::string_view database) {
    try {
        return open(adminConnectionText(session.serverName, session.adminPassword, database), session);
    } catch (const sql::SqlError& error) {
        // Driver errors are rethrown as AdminConnectionError with the same description and number,
        // so callers can tell this failure apart.
        throw AdminConnectionError(error.description(), error.number());
    }
}

void ConnectDatabase(Session& session, std::string_view database) {
    // The old connection is closed and reset before the open, so when the open throws the session
    // holds no administrative connection.
    if (session.adminConnection) session.adminConnection->close();
    session.adminConnection.reset();
    session.adminConnection = openAdminConnection(session, database);
}

}  // namespace tavrine::app
