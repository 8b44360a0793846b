#pragma once
// Access to the embedded server's SQLite handle, for measurements only.
//
// StatementTrace writes every SQLite statement the embedded server runs during a phase, with its time, so
// that the statements it generates for the program's T-SQL can be read and timed one by one.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "sql/Connection.h"
#include "sql/embedded/Session.h"

namespace bench {

inline sqlite3* sqliteHandle(tavrine::sql::Connection& connection) {
    auto* session = dynamic_cast<tavrine::sql::embedded::Session*>(&connection);
    if (!session) throw std::runtime_error("not a connection to the embedded server");
    return session->handle();
}

// Runs SQLite statements on the handle; throws with SQLite's message.
inline void sqliteExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

// The indexes of the hand-written side, made directly in the embedded server's files.
inline void addShadowIndexes(tavrine::sql::Connection& connection) {
    const char* statements = R"(
CREATE INDEX kolvazal.shadow_workerrecords_reference ON "dbo$WorkerRecords"("ReferenceNo");
CREATE INDEX kolvazal.shadow_workerrecords_fto ON "dbo$WorkerRecords"("MsgSerial");
CREATE INDEX kolvazal.shadow_tavrinemaster_old_account ON "dbo$Tavrinemaster"("DV_Account_Number", "SOL_ID");
CREATE INDEX kolvazal.shadow_tavrinetrantemp_fto ON "dbo$TavrineTrantemp"("Msgserial");
CREATE INDEX kolvazal.shadow_tavrinetrantemp_file ON "dbo$TavrineTrantemp"("filenumber");
ANALYZE kolvazal;
)";
    sqliteExec(sqliteHandle(connection), statements);
}

class StatementTrace {
public:
    StatementTrace(tavrine::sql::Connection& connection, const std::filesystem::path& file) {
        db_ = sqliteHandle(connection);
        out_ = std::fopen(file.string().c_str(), "w");
        if (!out_) throw std::runtime_error("cannot write " + file.string());
        sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &StatementTrace::onProfile, this);
    }
    ~StatementTrace() {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        std::fclose(out_);
    }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // Statements are written only while a phase is named.
    void phase(const std::string& name) {
        phase_ = name;
        if (!name.empty()) std::fprintf(out_, "\n## %s\n", name.c_str());
    }

private:
    static int onProfile(unsigned, void* self, void* statement, void* nanoseconds) {
        auto* t = static_cast<StatementTrace*>(self);
        if (t->phase_.empty()) return 0;
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        std::fprintf(t->out_, "%10.3f ms  %s\n", static_cast<double>(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6, sql ? sql : "?");
        return 0;
    }

    sqlite3* db_ = nullptr;
    std::FILE* out_ = nullptr;
    std::string phase_;
};

}  // namespace bench
