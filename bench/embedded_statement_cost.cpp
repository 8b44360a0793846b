// Processor time of one statement on the embedded server against the same lookup written by hand
// for SQLite, in the same run: a point lookup by GUID seen for the first time (a new text that
// differs from earlier ones only in its literal), the identical text repeated, and a text that
// differs only in a number.
// Usage: embedded_statement_cost [STATEMENTS] [FOLDER]
#include <sqlite3.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <class F>
double microsecondsEach(std::size_t count, F&& run) {
    const double start = cpuSeconds();
    for (std::size_t i = 0; i < count; ++i) run(i);
    return (cpuSeconds() - start) * 1e6 / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavrine;
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "tavrine-statement-cost";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    auto server = sql::embedded::openAsOwner(folder / "server");
    server->execute("create database k");
    server->execute("create table k.dbo.t (MsgSerial uniqueidentifier not null, Amount money null, Flag char(1) null)");
    for (std::size_t done = 0; done < count; done += 500) {
        std::string insert = "insert into k.dbo.t values ";
        for (std::size_t i = 0; i < 500; ++i) insert += std::string(i ? ", " : "") + "(newid(), 1.50, 'P')";
        server->execute(insert);
    }
    std::vector<std::string> guids;
    for (auto rs = server->query("select convert(varchar(36), MsgSerial) from k.dbo.t"); rs->next();) guids.push_back(rs->at(0).toText());

    sqlite3* plain = nullptr;
    sqlite3_open((folder / "plain.db").string().c_str(), &plain);
    sqlite3_exec(plain, "CREATE TABLE t(msgserial TEXT, amount INTEGER, flag TEXT); CREATE INDEX t_fto ON t(msgserial); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(plain, "INSERT INTO t VALUES (?1, 15000, 'P')", -1, &ins, nullptr);
    for (const auto& g : guids) {
        sqlite3_bind_text(ins, 1, g.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);

    const std::string lookup = "select count(*) from k.dbo.t where MsgSerial = '";
    server->execute(lookup + guids[0] + "'");  // the index and the shared translation
    const double fresh = microsecondsEach(guids.size(), [&](std::size_t i) { sql::queryScalar(*server, lookup + guids[i] + "'"); });
    const double repeated = microsecondsEach(guids.size(), [&](std::size_t) { sql::queryScalar(*server, lookup + guids[0] + "'"); });
    // Numbers stay part of a statement's shape (they type expressions, count TOP rows, choose
    // styles), so a statement differing only in a number is translated and prepared anew.
    const std::string byNumber = "select count(*) from k.dbo.t where MsgSerial = '" + guids[0] + "' and Amount > ";
    const double numbered = microsecondsEach(guids.size(), [&](std::size_t i) { sql::queryScalar(*server, byNumber + std::to_string(i)); });
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(plain, "SELECT count(*) FROM t WHERE msgserial = ?1", -1, &q, nullptr);
    const double hand = microsecondsEach(guids.size(), [&](std::size_t i) {
        sqlite3_bind_text(q, 1, guids[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) {
        }
        sqlite3_reset(q);
    });
    sqlite3_finalize(q);
    sqlite3_close(plain);

    std::printf("point lookup by GUID on %zu rows, processor time per statement\n", guids.size());
    std::printf("  embedded, new text differing only in the literal: %7.1f us  (%.1fx hand-written)\n", fresh, fresh / hand);
    std::printf("  embedded, the same text repeated:                 %7.1f us  (%.1fx hand-written)\n", repeated, repeated / hand);
    std::printf("  embedded, new text differing only in a number:    %7.1f us  (%.1fx hand-written)\n", numbered, numbered / hand);
    std::printf("  hand-written SQLite, prepared once, bound:        %7.1f us\n", hand);
    std::filesystem::remove_all(folder);
    return 0;
}
