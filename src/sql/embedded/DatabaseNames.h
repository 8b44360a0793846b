#pragma once
// Database names become file names in the data folder ("<name>.db"): a name must be a plain file
// name there, never a path that leaves the folder or a name the file system refuses.
#include <string>

namespace tavrine::sql::embedded {

// Throws SqlError 1802 for a name that cannot be a database file in the data folder.
void checkDatabaseFileName(const std::string& name);

}  // namespace tavrine::sql::embedded
