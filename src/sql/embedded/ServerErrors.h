#pragma once
// SQL Server's error for a message that comes back from SQLite: either one raised by the runtime's
// functions (which carry SQL Server's text but not its number) or one of SQLite's own.
#include <filesystem>
#include <string>

#include "sql/SqlError.h"

namespace tavrine::sql::embedded {

SqlError serverError(const std::string& sqliteMessage);

inline constexpr int kLockTimeout = 1222;
// What this server does not do that SQL Server would: "<what> is not supported by this server."
// Above 50000, where SQL Server keeps numbers for messages of its users, so none of its own clash.
inline constexpr int kNotSupported = 50001;
SqlError notSupported(const std::string& what);
inline constexpr int kFileProblem = 5120;  // SQL Server's "Unable to open the physical file"

// "Unable to open the physical file "<file>": <problem>."
std::string fileProblem(const std::filesystem::path& file, const std::string& problem);
// The error for a failure while opening or attaching a database file: damaged, read-only, disk
// full or missing files are named with the file (kFileProblem); anything else stays as it was.
SqlError fileError(const std::filesystem::path& file, const std::string& sqliteMessage, int number = 0);
// Before connecting to an existing server: its folder and master.db must be there.
void checkServerFiles(const std::filesystem::path& folder);

// SQL Server's text for statements nested or chained beyond what the server handles (191).
extern const char* const kNestedTooDeeply;

}  // namespace tavrine::sql::embedded
