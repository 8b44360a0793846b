#pragma once
// Rows held in memory, read as a result set, so that report layouts write lines gathered from
// the local work tables and the server alike.
#include <string>
#include <vector>

#include "sql/Connection.h"

namespace tavrine::cycle::accountimport {

class ValueRows : public sql::ResultSet {
public:
    explicit ValueRows(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    void add(std::vector<sql::Value> row) { rows_.push_back(std::move(row)); }
    bool empty() const { return rows_.empty(); }

    const std::vector<std::string>& columns() const override { return columns_; }
    bool next() override { return ++at_ < rows_.size(); }
    const sql::Value& at(std::size_t i) const override { return rows_[at_].at(i); }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<sql::Value>> rows_;
    std::size_t at_ = static_cast<std::size_t>(-1);
};

}  // namespace tavrine::cycle::accountimport
