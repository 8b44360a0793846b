#pragma once
// What the report benchmarks share: each report runs in a child process of its own, first its
// statement with the rows only read (the baseline), then the report written; processor seconds
// and the growth of the child's peak resident memory are printed for both.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "app/shell/StatementRunner.h"
#include "sql/embedded/EmbeddedServer.h"

namespace bench {

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What a report benchmark is told: the world's size, where it lives, whether to keep it.
struct ReportBenchOptions {
    std::size_t lines = 100000;
    std::filesystem::path folder;
    bool keep = false;
    std::filesystem::path server() const { return folder / "server"; }
};

// Reads --lines N, --folder DIR and --keep; nothing after printing the usage for anything else.
inline std::optional<ReportBenchOptions> reportBenchOptions(int argc, char** argv, const char* program) {
    ReportBenchOptions options;
    options.folder = std::filesystem::temp_directory_path() / (std::string(program) + "-world");
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc) options.lines = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) options.folder = argv[++i];
        else if (!std::strcmp(argv[i], "--keep")) options.keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--lines N] [--folder DIR] [--keep]\n", program);
            return std::nullopt;
        }
    }
    return options;
}

// Builds the world in a child process unless a kept one is in the folder; false when it failed.
inline bool buildWorldOnce(const ReportBenchOptions& options, const std::function<void()>& build) {
    const auto built = options.folder / "built";
    if (std::filesystem::exists(built)) return true;
    const auto wall = std::chrono::steady_clock::now();
    std::filesystem::remove_all(options.folder);
    std::filesystem::create_directories(options.folder);
    if (!runInChild("building the world", build)) return false;
    std::fclose(std::fopen(built.c_str(), "w"));
    std::printf("world of %zu lines built in %.0f s\n", options.lines,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    return true;
}

struct Report {
    const char* name;
    std::function<std::string()> statement;
    // Writes the report into the folder; returns its data lines (0 when it does not count them).
    std::function<std::size_t(tavrine::app::StatementRunner&, const std::filesystem::path&)> write;
};

// Runs every report on the server's world, writing into `folder`; false when one failed.
inline bool runReports(const std::filesystem::path& server, const std::filesystem::path& folder,
                       const std::vector<Report>& reports) {
    std::printf("%-18s %9s %10s %10s %7s %10s %10s\n", "report", "lines", "read s", "report s", "ratio", "read KB",
                "report KB");
    bool ok = true;
    for (const auto& report : reports) {
        ok &= runInChild(report.name, [&] {
            auto db = tavrine::sql::embedded::openAsOwner(server);
            tavrine::app::StatementRunner sql(*db);
            const double before = peakMegabytes() * 1024;
            double start = cpuSeconds();
            std::size_t rows = 0;
            for (auto result = sql.query(report.statement()); result->next();) ++rows;
            const double read = cpuSeconds() - start;
            const double readPeak = peakMegabytes() * 1024;
            start = cpuSeconds();
            const std::size_t written = report.write(sql, folder);
            const double write = cpuSeconds() - start;
            std::printf("%-18s %9zu %10.2f %10.2f %7.2f %10.0f %10.0f\n", report.name, written ? written : rows, read,
                        write, read > 0 ? write / read : 0.0, readPeak - before, peakMegabytes() * 1024 - before);
        });
    }
    return ok;
}

}  // namespace bench
