#pragma once
// Entry points of the embedded SQL Server stand-in (T-SQL on SQLite, in-process).
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "sql/Connection.h"

namespace tavrine::sql::embedded {

// Connects as a login, checking its password, to a server whose database files live in
// `dataFolder` (one SQLite file per database). Fails with SqlError ("Login failed for user 'sa'.")
// when the folder holds no server or the password is wrong. `database` is the default database.
std::unique_ptr<Connection> connect(const std::filesystem::path& dataFolder, std::string_view login,
                                    std::string_view password, std::string_view database = "master");

// Opens the server's files directly, as their owner may, without a login; creates an empty
// server (database master, login sa with an empty password) when the folder holds none.
std::unique_ptr<Connection> openAsOwner(const std::filesystem::path& dataFolder);

// Settles SQLite's process-wide settings; a program calls it first thing, before anything opens a
// database, as SQLite takes them only before its first use. SQLite then keeps no count of its
// allocations, which it would otherwise keep under one lock for the whole process; nothing here
// reads the count, and the lock cost building a demo world a tenth of its processor time.
void configureSqliteBeforeFirstUse();

// Every result set a batch produces, in order, for a connection of this server (other connections
// give their first result set only).
std::vector<std::unique_ptr<ResultSet>> queryAll(Connection& connection, std::string_view tsql);

}  // namespace tavrine::sql::embedded
