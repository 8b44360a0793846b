/*
 * Wraps one SQLite connection to a store file kept in a given folder, with helpers that prepare a
 * statement, bind parameters and run it. open finds or creates the file, and the move operations
 * hand the handle over so only one object closes it. rows returns every column as optional text.
 * executeForEach runs one prepared statement over many rows of typed values inside a single
 * transaction.
 */
#include "app/settings/LocalStore.h"

#include <sqlite3.h>

#include <memory>
#include <type_traits>
#include <variant>

namespace tavrine::app {
namespace {

// Finalizes the statement when its unique_ptr goes away, so a throw after preparing still releases
// it.
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Parameters bind in order to placeholders from index 1, and an empty value binds NULL.
// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's strings need not outlive the call.
// Only the first statement in text is prepared.
Statement prepare(sqlite3* db, std::string_view text, const LocalRow& parameters) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK)
        throw LocalStoreError(sqlite3_errmsg(db));
    Statement statement(raw);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        const auto& value = parameters[i];
        int rc = value ? sqlite3_bind_text(raw, index, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT)
                       : sqlite3_bind_null(raw, index);
        if (rc != SQLITE_OK) throw LocalStoreError(sqlite3_errmsg(db));
    }
    return statement;
}

}  // namespace

std::filesystem::path LocalStore::pathIn(const std::filesystem::path& folder) { return folder / kLocalStoreFile; }

LocalStore LocalStore::open(const std::filesystem::path& folder, bool create) {
    auto path = pathIn(folder);
    // Without create, a missing file throws before SQLite is called.
    if (!create && !std::filesystem::exists(path)) throw LocalStoreError("Could not find file '" + path.string() + "'.");
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so its message is read before
        // closing it. A null handle means SQLite could not allocate one.
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw LocalStoreError(error + ": " + path.string());
    }
    // Waits up to 5000 ms on a lock held elsewhere before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    return LocalStore(db);
}

// The source keeps a null handle, and sqlite3_close on null does nothing, so its destructor is
// harmless.
LocalStore::LocalStore(LocalStore&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

LocalStore& LocalStore::operator=(LocalStore&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

LocalStore::~LocalStore() { sqlite3_close(db_); }

void LocalStore::execute(std::string_view statement, const LocalRow& parameters) {
    auto prepared = prepare(db_, statement, parameters);
    int rc;
    // Result rows are stepped past and discarded, and only SQLITE_DONE counts as success.
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw LocalStoreError(sqlite3_errmsg(db_));
}

std::vector<LocalRow> LocalStore::rows(std::string_view statement, const LocalRow& parameters) {
    auto prepared = prepare(db_, statement, parameters);
    std::vector<LocalRow> out;
    int rc;
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        LocalRow row;
        int columns = sqlite3_column_count(prepared.get());
        for (int i = 0; i < columns; ++i) {
            // A NULL column becomes an empty value. The length comes from sqlite3_column_bytes, so
            // embedded zero bytes are kept, and numbers arrive in SQLite's text form.
            if (sqlite3_column_type(prepared.get(), i) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(prepared.get(), i));
                row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared.get(), i))));
            }
        }
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) throw LocalStoreError(sqlite3_errmsg(db_));
    return out;
}

bool LocalStore::hasTable(std::string_view name) {
    // Matches the name against sqlite_master case-insensitively.
    return !rows("select 1 from sqlite_master where type = 'table' and name = ? collate nocase", {std::string(name)})
                .empty();
}

void LocalStore::executeForEach(std::string_view statement, const std::vector<std::vector<LocalValue>>& rows) {
    // All rows share one transaction, so any failure rolls back every row written so far and
    // rethrows.
    execute("begin");
    try {
        auto prepared = prepare(db_, statement, {});
        sqlite3_stmt* raw = prepared.get();
        for (const auto& row : rows) {
            // Reset and clear before each row, so no value from the previous row carries into a
            // shorter row.
            sqlite3_reset(raw);
            sqlite3_clear_bindings(raw);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                const int rc = std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        // Each variant alternative picks its bind call, and any other alternative
                        // is bound as a double.
                        if constexpr (std::is_same_v<T, std::monostate>) return sqlite3_bind_null(raw, index);
                        else if constexpr (std::is_same_v<T, std::string>)
                            return sqlite3_bind_text(raw, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                        else if constexpr (std::is_same_v<T, std::int64_t>) return sqlite3_bind_int64(raw, index, v);
                        else return sqlite3_bind_double(raw, index, v);
                    },
                    row[i]);
                if (rc != SQLITE_OK) throw LocalStoreError(sqlite3_errmsg(db_));
            }
            if (sqlite3_step(raw) != SQLITE_DONE) throw LocalStoreError(sqlite3_errmsg(db_));
        }
    } catch (...) {
        execute("rollback");
        throw;
    }
    execute("commit");
}

}  // namespace tavrine::app
