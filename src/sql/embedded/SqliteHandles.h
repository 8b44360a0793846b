#pragma once
// Owners of SQLite's handles: each statement is finalized once and each connection closed once,
// by the one object that holds it. Both move and never copy.
#include <sqlite3.h>

#include <string_view>
#include <utility>

namespace tavrine::sql::embedded {

class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        if (this != &other) {
            sqlite3_finalize(stmt_);
            stmt_ = std::exchange(other.stmt_, nullptr);
        }
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // Prepares `sql` in place of the statement held; SQLite's result code (empty on failure).
    int prepare(sqlite3* db, std::string_view sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    sqlite3_stmt* get() const noexcept { return stmt_; }
    explicit operator bool() const noexcept { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A connection handle. It converts to `sqlite3*` so that the C API takes it as it is.
class Database {
public:
    Database() = default;
    Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Database& operator=(Database&& other) noexcept {
        if (this != &other) {
            close();
            db_ = std::exchange(other.db_, nullptr);
        }
        return *this;
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { close(); }

    // Opens `file` in place of the connection held; SQLite's result code. A failed open keeps
    // its handle (for the message) until close.
    int open(const char* file, int flags) {
        close();
        return sqlite3_open_v2(file, &db_, flags, nullptr);
    }
    // Closes once; statements still unfinalized keep the connection alive until they go.
    void close() noexcept { sqlite3_close_v2(std::exchange(db_, nullptr)); }
    operator sqlite3*() const noexcept { return db_; }  // NOLINT(google-explicit-constructor)

private:
    sqlite3* db_ = nullptr;
};

}  // namespace tavrine::sql::embedded
