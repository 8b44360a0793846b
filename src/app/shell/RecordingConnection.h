#pragma once
// The runner's connection, seen through a wrapper that records each statement as the runner's
// last: a routine that runs its own statements (the schema routine) then fails with the text of
// the statement that failed in the window's message.
#include "app/shell/StatementRunner.h"

namespace tavrine::app {

class RecordingConnection : public sql::Connection {
public:
    explicit RecordingConnection(StatementRunner& runner) : runner_(runner) {}

    std::int64_t execute(std::string_view tsql) override {
        runner_.building(std::string(tsql));
        return runner_.connection().execute(tsql);
    }
    std::unique_ptr<sql::ResultSet> query(std::string_view tsql) override {
        runner_.building(std::string(tsql));
        return runner_.connection().query(tsql);
    }
    void close() override { runner_.connection().close(); }
    bool isOpen() const override { return runner_.bound() && runner_.boundConnection().isOpen(); }
    void beginTransaction() override { runner_.connection().beginTransaction(); }
    void commit() override { runner_.connection().commit(); }
    void rollback() override { runner_.connection().rollback(); }

private:
    StatementRunner& runner_;
};

}  // namespace tavrine::app
