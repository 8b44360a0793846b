// Runs a sqllogictest file on a fresh embedded server as the engine mssql and prints one summary
// line: records, passed, failed, crashed. The records run in a child process; when it dies (a
// crash, or a record running over its time), the record is counted as crashed and a new child
// goes on with the next record on the same data folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "RecordRun.h"
#include "Script.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

using tavrine::slt::Record;

constexpr int kSkipped = 77;           // CTest's SKIP_RETURN_CODE
constexpr unsigned kRecordSeconds = 60;  // a record running longer counts as crashed

struct Options {
    std::filesystem::path file;
    double minPass = 0;
    long maxCrashes = -1;  // -1: any number
    bool showFailures = false;
};

std::string where(const Options& o, const Record& r) {
    std::string sql = r.sql.substr(0, 200);
    for (char& c : sql)
        if (c == '\n') c = ' ';
    return o.file.generic_string() + ":" + std::to_string(r.line) + ": " + sql;
}

// Runs records[from..] and reports each as one byte on `out`: P passed, F failed, C crashed.
[[noreturn]] void runChild(const Options& o, const std::filesystem::path& folder,
                           const std::vector<Record>& records, std::size_t from, int out) {
    auto report = [out](char c) {
        std::fflush(stdout);
        if (write(out, &c, 1) != 1) _exit(2);
    };
    try {
        auto server = tavrine::sql::embedded::openAsOwner(folder);
        for (std::size_t i = from; i < records.size(); ++i) {
            alarm(kRecordSeconds);
            try {
                const auto outcome = tavrine::slt::runRecord(*server, records[i]);
                if (!outcome.passed && o.showFailures)
                    std::printf("FAIL %s\n     %s\n", where(o, records[i]).c_str(), outcome.detail.c_str());
                report(outcome.passed ? 'P' : 'F');
            } catch (const std::exception& e) {
                std::printf("CRASH %s\n     %s\n", where(o, records[i]).c_str(), e.what());
                report('C');
            }
        }
        alarm(0);
        server.reset();
    } catch (const std::exception& e) {
        std::printf("cannot open the server: %s\n", e.what());
        std::fflush(stdout);
        _exit(3);
    }
    std::fflush(stdout);
    _exit(0);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--min-pass" && i + 1 < argc) o.minPass = std::atof(argv[++i]);
        else if (a == "--max-crashes" && i + 1 < argc) o.maxCrashes = std::atol(argv[++i]);
        else if (a == "--show-failures") o.showFailures = true;
        else if (o.file.empty() && a.rfind("--", 0) != 0) o.file = a;
        else return false;
    }
    return !o.file.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: sqllogictest_runner FILE [--min-pass PERCENT] [--max-crashes N] [--show-failures]\n";
        return 2;
    }
    if (!std::filesystem::exists(o.file)) {
        std::cout << "skipped: " << o.file.string() << " not found\n";
        return kSkipped;
    }
    const auto records = tavrine::slt::readScript(o.file, "mssql");

    std::string pattern = (std::filesystem::temp_directory_path() / "tavrine-slt-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;

    std::size_t next = 0, passed = 0, failed = 0, crashed = 0;
    while (next < records.size()) {
        int fds[2];
        if (pipe(fds) != 0) return 2;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            close(fds[0]);
            runChild(o, folder, records, next, fds[1]);
        }
        close(fds[1]);
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                (buf[i] == 'P' ? passed : buf[i] == 'F' ? failed : crashed)++;
                ++next;
            }
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (next < records.size()) {
            const bool opened = !(WIFEXITED(status) && WEXITSTATUS(status) == 3);
            if (!opened) {
                std::cout << "the server could not be opened; stopping\n";
                crashed += records.size() - next;
                break;
            }
            std::printf("CRASH %s\n     the process ended (%s %d)\n", where(o, records[next]).c_str(),
                        WIFSIGNALED(status) ? "signal" : "exit code",
                        WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            ++crashed;
            ++next;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const double rate = records.empty() ? 100.0 : 100.0 * double(passed) / double(records.size());
    std::string name = o.file.generic_string();
    if (const auto at = name.rfind("sqllogictest/"); at != std::string::npos) name = name.substr(at + 13);
    std::printf("%s: %zu records, %zu passed, %zu failed, %zu crashed (%.2f%% passed; needed %.2f%%)\n",
                name.c_str(), records.size(), passed, failed, crashed, rate, o.minPass);
    const bool ok = rate + 1e-9 >= o.minPass && (o.maxCrashes < 0 || long(crashed) <= o.maxCrashes);
    return ok ? 0 : 1;
}
