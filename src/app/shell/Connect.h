#pragma once
// Building and opening the two kinds of server connection, always as login sa.
#include <string>
#include <string_view>

#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"

namespace tavrine::app {

// The administrative connection (login provisioning) could not be opened: its message is shown
// and the program ends.
class AdminConnectionError : public sql::SqlError {
public:
    using sql::SqlError::SqlError;
};

// A value as it goes into connection text: unchanged, unless it holds ";", "{" or "}" or
// begins or ends with a blank; then braced, with "}" doubled, so it cannot end the attribute.
std::string connectionValue(std::string_view value);

// "uid=sa;pwd=<password>;server=<server>;driver={SQL Server};database=master;dsn=’’;"
std::string sharedConnectionText(std::string_view password, std::string_view server);
// "driver={SQL Server};server=<server>;uid=sa;PWD=<password>;database=<database>" (values trimmed)
std::string adminConnectionText(std::string_view server, std::string_view password, std::string_view database);

// Opens the connection text as the shared connection, replacing any earlier one.
void openShared(Session& session, const std::string& connectionText);
// Opens the shared connection from the session's server name and shared password copy.
void ConnectMaster(Session& session);
// ConnectMaster, then `sql` runs its statements on the new shared connection.
void connectShared(Session& session, StatementRunner& sql);
// Opens the administrative connection to `database`, replacing any earlier one.
void ConnectDatabase(Session& session, std::string_view database);
// A new administrative connection to `database`, for routines that keep it themselves.
std::unique_ptr<sql::Connection> openAdminConnection(const Session& session, std::string_view database);

}  // namespace tavrine::app
