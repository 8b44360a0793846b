#pragma once
// The values every window shares: the server and its sa password, the logged-in user, the
// shared connection and the report last written. One Session is handed to each window.
#include <filesystem>
#include <memory>
#include <string>

#include "sql/Connection.h"

namespace tavrine::app {

struct Session {
    std::filesystem::path programFolder;
    std::string serverName;
    std::string sharedPassword;  // the copy the shared connection uses
    std::string adminPassword;   // the copy the administrative connection uses
    std::string currentUser;
    std::unique_ptr<sql::Connection> connection;       // the shared connection
    std::unique_ptr<sql::Connection> adminConnection;  // used only while logins are provisioned
    std::filesystem::path currentReport;

    // The shared connection; throws SqlError when none is open.
    sql::Connection& db();
    sql::Connection& admin();
    void closeConnection();
};

}  // namespace tavrine::app
