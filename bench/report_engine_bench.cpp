// Report engine benchmark: a report of N rows read from the embedded server and written by the
// declarative report engine, against the same rows written by a loop of fprintf over a plain
// SQLite cursor, in the same run. Each writing runs in a child process of its own, so its peak
// memory is its own: the engine's should not grow with the rows.
//
//   report_engine_bench [ROWS...]      (default: 100000 1000000)
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportLayout.h"
#include "sql/embedded/EmbeddedServer.h"

namespace fs = std::filesystem;
using namespace tavrine;

namespace {

constexpr int kRowsPerInsert = 500;

std::string rowValues(long i) {
    char text[160];
    std::snprintf(text, sizeof text, "('%08ld','WORKER NAME %ld','2026-12-%02ld 10:00:00',%ld.%02ld)", i, i % 977,
                  1 + i % 28, 100 + i % 5000, i % 100);
    return text;
}

void buildEmbedded(const fs::path& folder, long rows) {
    auto db = sql::embedded::openAsOwner(folder / "server");
    db->execute("create database bench");
    db->execute("create table bench.dbo.lines (ReferenceNo varchar(20), WorkerName varchar(50), TransDate datetime, "
                "Amount money)");
    db->beginTransaction();
    for (long i = 0; i < rows;) {
        std::string insert = "insert into bench.dbo.lines values ";
        for (int k = 0; k < kRowsPerInsert && i < rows; ++k, ++i) {
            if (k > 0) insert += ',';
            insert += rowValues(i);
        }
        db->execute(insert);
    }
    db->commit();
}

void buildPlain(const fs::path& file, long rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "create table lines (ReferenceNo text, WorkerName text, TransDate text, Amount integer); begin",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into lines values (?,?,?,?)", -1, &insert, nullptr);
    for (long i = 0; i < rows; ++i) {
        char reference[32];
        std::snprintf(reference, sizeof reference, "%08ld", i);
        const std::string name = "WORKER NAME " + std::to_string(i % 977);
        char date[32];
        std::snprintf(date, sizeof date, "2026-12-%02ld 10:00:00", 1 + i % 28);
        sqlite3_bind_text(insert, 1, reference, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, (100 + i % 5000) * 100 + i % 100);  // paise
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

reports::ReportLayout layout() {
    using reports::ValueForm;
    return {
        .fileName = "engine.txt",
        .heading = {"", "Lines of the day", reports::dashRule(70), " Reference   Worker               Date          Amount",
                    reports::dashRule(70)},
        .columns = {reports::L("ReferenceNo", 12), reports::L("WorkerName", 21), reports::L("TransDate", 12, ValueForm::Date),
                    reports::totalled(reports::R("Amount", 15, ValueForm::Amount))},
        .closing = [](const reports::ReportTotals& t) {
            std::string total = "Total";
            total += reports::fieldR(formatAmount(t.sums[0].sum(), AmountForm::NoLeadingZero), 60);
            return std::vector<std::string>{reports::dashRule(70), total};
        },
    };
}

int writeWithEngine(const fs::path& folder) {
    auto db = sql::embedded::openAsOwner(folder / "server");
    auto rows = db->query("select ReferenceNo, WorkerName, TransDate, Amount from bench.dbo.lines");
    return reports::writeReport(folder, layout(), *rows).totals.rows > 0 ? 0 : 1;
}

int writeWithFprintf(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open((folder / "plain.db").c_str(), &db);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "select ReferenceNo, WorkerName, TransDate, Amount from lines", -1, &rows, nullptr);
    FILE* out = std::fopen((folder / "plain.txt").c_str(), "wb");
    std::fprintf(out, "\r\nLines of the day\r\n%s\r\n Reference   Worker               Date          Amount\r\n%s\r\n",
                 std::string(70, '-').c_str(), std::string(70, '-').c_str());
    long long total = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char* date = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        const long long paise = sqlite3_column_int64(rows, 3);
        total += paise;
        std::fprintf(out, "%-12s%-21s%.2s/%.2s/%.4s  %12lld.%02lld\r\n", sqlite3_column_text(rows, 0),
                     sqlite3_column_text(rows, 1), date + 8, date + 5, date, paise / 100, paise % 100);
    }
    std::fprintf(out, "%s\r\nTotal%60lld.%02lld\r\n", std::string(70, '-').c_str(), total / 100, total % 100);
    std::fclose(out);
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return 0;
}

struct Measured {
    double seconds;
    long peakKb;
};

// Runs this program again as a child doing one writing; its wall time and peak memory.
Measured inChild(const char* self, const char* mode, const fs::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, mode, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s failed\n", mode);
    return {seconds, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--engine") return writeWithEngine(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--fprintf") return writeWithFprintf(argv[2]);

    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {100000, 1000000};
    std::printf("%10s %12s %12s %8s %14s %14s\n", "rows", "engine s", "fprintf s", "ratio", "engine peak MB",
                "fprintf peak MB");
    for (long rows : sizes) {
        const fs::path folder = fs::temp_directory_path() / ("report-engine-bench-" + std::to_string(rows));
        fs::remove_all(folder);
        fs::create_directories(folder);
        buildEmbedded(folder, rows);
        buildPlain(folder / "plain.db", rows);
        const Measured engine = inChild(argv[0], "--engine", folder);
        const Measured plain = inChild(argv[0], "--fprintf", folder);
        std::printf("%10ld %12.2f %12.2f %7.2fx %14.1f %14.1f\n", rows, engine.seconds, plain.seconds,
                    engine.seconds / plain.seconds, static_cast<double>(engine.peakKb) / 1024.0,
                    static_cast<double>(plain.peakKb) / 1024.0);
        fs::remove_all(folder);
    }
}
