#pragma once
// Fast loading of many rows: "insert into T (cols) values (...)" statements, one row each by
// default, or several rows a statement. On the embedded server one row a statement loads fastest:
// statements that differ only in their values share one translation, so each row costs binding
// its values. Multi-row statements are each parsed and prepared whole (a world of a million
// lines loaded 15 % slower in statements of 200 rows, and with twice the memory, and slower still
// in statements of 2 to 8 rows). SQL Server accepts up to 1000 rows a statement.
#include <cstddef>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/Value.h"

namespace tavrine::sibling {

// The T-SQL literal of a value: NULL, numbers as written, text, dates and GUIDs quoted.
std::string literal(const sql::Value& value);

class RowInserter {
public:
    // `columns` is the column list without parentheses, e.g. "acctno, name1".
    RowInserter(sql::Connection& connection, std::string table, std::string columns, std::size_t rowsPerStatement = 1);
    ~RowInserter() noexcept(false);
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void add(const std::vector<sql::Value>& row);
    // Sends the rows still waiting; also done by the destructor.
    void flush();
    std::size_t rowsWritten() const { return written_; }

private:
    sql::Connection& connection_;
    std::string head_;
    std::string pending_;
    std::size_t pendingRows_ = 0;
    std::size_t rowsPerStatement_;
    std::size_t written_ = 0;
};

}  // namespace tavrine::sibling
