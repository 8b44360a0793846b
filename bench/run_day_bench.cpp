// Times `tavrine-bridge run-day` on a demo world: builds the world (N lines, 10% as much history),
// maps its offices and loads the bank's account map as the mapping and import windows leave them,
// writes a rejection file and a transaction-ID file, then runs the day in a child process and
// prints each step's time, the whole day's time and the child's peak memory. As a baseline measured
// in the same run, the child `tavrine-bridge main` (log in and the main window's start-up checks on
// the same folder) is timed first; the day is given as a ratio of it.
//
// Usage: run_day_bench [--lines N] [--seed S] [--folder DIR] [--keep] [--prepare-only]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "db/OfficeLoading.h"
#include "sibling/AccountWorkbook.h"
#include "sibling/DemoWorld.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "sql/open/OpenConnection.h"

namespace {

namespace fs = std::filesystem;
using namespace tavrine;

struct Options {
    std::size_t lines = 100000;
    std::uint64_t seed = 1;
    fs::path folder;
    bool keep = false;
    bool prepareOnly = false;  // build and map the world, write the files, run nothing
};

struct ChildRun {
    int status = -1;
    double seconds = 0;
    long peakMegabytes = 0;
};

// Runs the program with `args`, standard output into `out`, standard error passed through.
ChildRun runChild(const std::vector<std::string>& args, const fs::path& out) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::FILE* file = std::fopen(out.c_str(), "w");
        if (file) dup2(fileno(file), STDOUT_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, took.count(), usage.ru_maxrss / 1024};
}

// The same FTOs the demo world was built from, for its account map and beneficiaries.
sibling::GeneratedFtos demoFtos(const Options& options, const sql::DateTime& today) {
    sibling::GeneratorOptions generator;
    generator.seed = options.seed;
    generator.lines = options.lines;
    generator.today = today;
    generator.offices = sibling::WorldOptions{}.offices;
    generator.archivedLines = std::max<std::size_t>(50, options.lines / 10);
    return sibling::generateFtos(generator);
}

void mapOfficesAndAccounts(const fs::path& folder, const sibling::GeneratedFtos& ftos) {
    auto db = sql::openConnection("uid=sa;pwd=" + std::string(sibling::kDemoSaPassword) + ";server=(embedded);database=master;",
                                  folder);
    db->execute("SET DATEFORMAT mdy");
    for (const auto& office : ftos.offices)
        db->execute("update kolvazal.dbo.Poinfo set Sol_id = " + sql::quoted(sibling::officeSolId(office)) +
                    ", Status = 'Y' where Pocode = " + sql::quoted(office.pocode));
    sibling::loadAccountMap(*db, ftos.accountMap);
    db->close();
}

// A few mapped accounts that have lines today, with the reasons the window offers.
void writeRejections(const fs::path& file, const sibling::GeneratedFtos& ftos) {
    std::set<std::string> lineAccounts;
    for (const auto& line : ftos.lines) lineAccounts.insert(line.workerAccount);
    const char* reasons[] = {"Invalid AC Number", "Account Closed", "Account Trf Out"};
    std::ofstream out(file);
    int written = 0;
    for (const auto& b : ftos.beneficiaries) {
        if (b.kind != sibling::AccountKind::Mapped || !lineAccounts.contains(b.lineAccount)) continue;
        out << b.coreBankingAccount << "," << reasons[written % 3] << "\n";
        if (++written == 5) break;
    }
}

void writeTransactionIds(const fs::path& file, std::size_t lines) {
    std::ofstream out(file);
    const std::size_t files = std::max<std::size_t>(1, lines * 8 / 10 / 5000);
    for (std::size_t n = 1; n <= files; ++n) out << n << ",TXN" << 100000 + n << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (arg == "--lines") options.lines = std::stoul(value());
        else if (arg == "--seed") options.seed = std::stoull(value());
        else if (arg == "--folder") options.folder = value();
        else if (arg == "--keep") options.keep = true;
        else if (arg == "--prepare-only") options.prepareOnly = options.keep = true;
        else {
            std::cerr << "usage: run_day_bench [--lines N] [--seed S] [--folder DIR] [--keep] [--prepare-only]\n";
            return 2;
        }
    }
    const bool ownFolder = options.folder.empty();
    if (ownFolder) options.folder = fs::temp_directory_path() / ("run-day-bench-" + std::to_string(getpid()));
    const fs::path world = options.folder / "world";

    auto start = std::chrono::steady_clock::now();
    sibling::DemoOptions demo;
    demo.folder = world;
    demo.lines = options.lines;
    demo.seed = options.seed;
    demo.replace = true;
    sibling::buildDemoWorld(demo);
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return sql::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }();
    const auto ftos = demoFtos(options, today);
    mapOfficesAndAccounts(world, ftos);
    writeRejections(options.folder / "rejections.csv", ftos);
    writeTransactionIds(options.folder / "transaction-ids.csv", options.lines);
    const std::chrono::duration<double> built = std::chrono::steady_clock::now() - start;
    std::cout << "world: " << options.lines << " lines, " << ftos.headers.size() << " FTOs, " << ftos.offices.size()
              << " offices, built and mapped in " << built.count() << " s\n";
    if (options.prepareOnly) {
        std::cout << "world in " << world.string() << ", files in " << options.folder.string() << "\n";
        return 0;
    }

    const std::vector<std::string> login{"--folder", world.string(), "--user", "DEMO OPERATOR", "--password",
                                         "Demo@123"};
    std::vector<std::string> opening{TAVRINE_BRIDGE_BINARY, "main"};
    opening.insert(opening.end(), login.begin(), login.end());
    const ChildRun baseline = runChild(opening, options.folder / "main.out");

    std::vector<std::string> day{TAVRINE_BRIDGE_BINARY, "run-day"};
    day.insert(day.end(), login.begin(), login.end());
    for (const std::string& arg : {std::string("--rejections"), (options.folder / "rejections.csv").string(),
                                   std::string("--transaction-ids"), (options.folder / "transaction-ids.csv").string()})
        day.push_back(arg);
    const ChildRun run = runChild(day, options.folder / "run-day.out");

    std::printf("opening the program (baseline): %.2f s, peak %ld MB\n", baseline.seconds, baseline.peakMegabytes);
    std::printf("run-day: %.2f s (%.1f x the opening), peak %ld MB, exit status %d\n", run.seconds,
                run.seconds / baseline.seconds, run.peakMegabytes, run.status);
    if (!options.keep && ownFolder) fs::remove_all(options.folder);
    return run.status == 0 && baseline.status == 0 ? 0 : 1;
}
