#pragma once
// Runs statements on a connection and remembers the text of the last one, which the error
// messages show after the server's description.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sql/Connection.h"

namespace tavrine::app {

// Every row of a small result set (an office list, a date list), read to the end so that the
// connection is free for the statements that act on them. Reports stream instead (query()).
struct Rows {
    std::vector<std::string> columns;
    std::vector<std::vector<sql::Value>> rows;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    // Column looked up by name without regard to case; throws SqlError when absent.
    std::size_t column(std::string_view name) const;
};

class StatementRunner {
public:
    StatementRunner() = default;
    explicit StatementRunner(sql::Connection& connection) : connection_(&connection) {}

    void rebind(sql::Connection& connection) { connection_ = &connection; }
    // The connection bound last; throws SqlError when none is.
    sql::Connection& connection();
    bool bound() const { return connection_ != nullptr; }
    const sql::Connection& boundConnection() const { return *connection_; }

    std::int64_t execute(std::string statement);
    Rows rows(std::string statement);
    // The rows as the server sends them, one at a time; the connection holds the result set
    // until it is gone.
    std::unique_ptr<sql::ResultSet> query(std::string statement);
    bool hasRow(std::string statement);
    sql::Value scalar(std::string statement);  // first column of the first row; NULL when no row

    const std::string& last() const { return last_; }
    void forgetLast() { last_.clear(); }
    // A statement built but not run yet: a failure before it runs names it.
    void building(std::string statement) { last_ = std::move(statement); }

private:
    sql::Connection* connection_ = nullptr;
    std::string last_;
};

}  // namespace tavrine::app
