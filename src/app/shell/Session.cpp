#include "app/shell/Session.h"

namespace tavrine::app {

sql::Connection& Session::db() {
    if (!connection || !connection->isOpen()) throw sql::SqlError("The connection is not open.");
    return *connection;
}

sql::Connection& Session::admin() {
    if (!adminConnection || !adminConnection->isOpen()) throw sql::SqlError("The connection is not open.");
    return *adminConnection;
}

void Session::closeConnection() {
    if (connection) connection->close();
    connection.reset();
}

}  // namespace tavrine::app
