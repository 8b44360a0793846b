#pragma once
// The real connection with one injected failure: the first statement holding a given text fails
// as the server would fail it, before it runs. Everything else goes to the real server.
#include <string>

#include "sql/Connection.h"

namespace tavrine::cycle {

class FailingConnection : public sql::Connection {
public:
    FailingConnection(sql::Connection& real, std::string failOn) : real_(real), failOn_(std::move(failOn)) {}

    std::int64_t execute(std::string_view tsql) override {
        check(tsql);
        return real_.execute(tsql);
    }
    std::unique_ptr<sql::ResultSet> query(std::string_view tsql) override {
        check(tsql);
        return real_.query(tsql);
    }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    void beginTransaction() override { real_.beginTransaction(); }
    void commit() override { real_.commit(); }
    void rollback() override { real_.rollback(); }
    bool failed() const { return failed_; }

private:
    void check(std::string_view tsql) {
        if (failed_ || tsql.find(failOn_) == std::string_view::npos) return;
        failed_ = true;
        throw sql::SqlError("Injected failure", 50000);
    }

    sql::Connection& real_;
    std::string failOn_;
    bool failed_ = false;
};

}  // namespace tavrine::cycle
