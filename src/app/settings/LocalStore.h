#pragma once
// The program folder's local database "pcode.db" (SQLite): the settings row and local work
// tables. The program never creates it on its own; set-up code does.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace tavrine::app {

inline constexpr std::string_view kLocalStoreFile = "pcode.db";

// Any failure of the local store, carrying the database engine's description.
class LocalStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using LocalRow = std::vector<std::optional<std::string>>;
// A value bound with its own type: NULL, text, a whole number or a number with a fraction.
using LocalValue = std::variant<std::monostate, std::string, std::int64_t, double>;

class LocalStore {
public:
    // Opens <folder>/pcode.db; fails when it does not exist, unless `create` is set.
    static LocalStore open(const std::filesystem::path& folder, bool create = false);
    static std::filesystem::path pathIn(const std::filesystem::path& folder);

    LocalStore(LocalStore&& other) noexcept;
    LocalStore& operator=(LocalStore&& other) noexcept;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;
    ~LocalStore();

    // Runs one statement with its `?` parameters bound in order (none binds NULL).
    void execute(std::string_view statement, const LocalRow& parameters = {});
    // Every row of a query, each value as text (NULL as none).
    std::vector<LocalRow> rows(std::string_view statement, const LocalRow& parameters = {});
    bool hasTable(std::string_view name);
    // Runs one statement once per row, each row's values bound in order, all in one transaction.
    void executeForEach(std::string_view statement, const std::vector<std::vector<LocalValue>>& rows);

private:
    explicit LocalStore(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace tavrine::app
