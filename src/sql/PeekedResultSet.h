#pragma once
// A result set whose first row is read ahead, so that a caller can learn whether there are rows
// before it hands the result set on (a report written only when it has rows).
#include <memory>

#include "sql/Connection.h"

namespace tavrine::sql {

class PeekedResultSet : public ResultSet {
public:
    explicit PeekedResultSet(std::unique_ptr<ResultSet> rows) : rows_(std::move(rows)), hasFirst_(rows_->next()) {}

    bool empty() const { return !hasFirst_; }

    const std::vector<std::string>& columns() const override { return rows_->columns(); }
    bool next() override {
        if (!started_) {
            started_ = true;
            return hasFirst_;
        }
        return rows_->next();
    }
    const Value& at(std::size_t i) const override { return rows_->at(i); }

private:
    std::unique_ptr<ResultSet> rows_;
    bool hasFirst_;
    bool started_ = false;
};

}  // namespace tavrine::sql
