#pragma once
// The office directory `pos` of the program folder's local store: which offices the
// missing-postings report looks at, their names and the databases that hold their ledgers.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrine::reports::exceptions {

struct DirectoryOffice {
    std::string poname;
    std::string database;
};

class OfficeDirectory {
public:
    virtual ~OfficeDirectory() = default;
    // The office of this code when it is looked at (`ob` = 1), trimmed; none otherwise.
    virtual std::optional<DirectoryOffice> find(std::string_view pocode) = 0;
};

// Reads `pos` of <folder>/pcode.db; each lookup runs its own query, as the report asks office
// by office. A database name that is not a plain name fails the lookup, so it never reaches a
// statement.
class LocalOfficeDirectory : public OfficeDirectory {
public:
    explicit LocalOfficeDirectory(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<DirectoryOffice> find(std::string_view pocode) override;

private:
    std::filesystem::path folder_;
};

}  // namespace tavrine::reports::exceptions
