// Times a payment day on a generated world: the statements the program sends for extraction,
// account status correction, the file split and TTUM reading, run on the embedded server, and
// the same work written by hand for SQLite on a copy of the same data in the same run. Checks
// that both leave the same staged rows and read the same rows, and prints each phase's time,
// their ratio, the total and the peak memory.
//
// Usage: payment_day [--lines N] [--seed S] [--repeat K] [--folder DIR] [--keep] [--trace FILE] [--shadow-indexes] [--first-day]
// The timed day is a site's second day: the indexes both sides made on an earlier day are kept.
// --first-day times the first day instead, with the embedded server making its indexes as it goes.
// --shadow-indexes is an experiment for the server's developers: it adds to the embedded
// server's SQLite files, behind its back, the indexes the hand-written side has, to show what
// they would gain.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "db/UpgradeSchema.h"
#include "payment_day/EarlierDay.h"
#include "payment_day/PlainDay.h"
#include "payment_day/ProductDay.h"
#include "payment_day/StatementTrace.h"
#include "common/Dates.h"
#include "sibling/FtoGenerator.h"
#include "sibling/RowInserter.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

namespace fs = std::filesystem;
using namespace tavrine;
using Clock = std::chrono::steady_clock;

struct Options {
    std::size_t lines = 100000;
    std::uint64_t seed = 1;
    int repeat = 1;
    fs::path folder;
    bool keep = false;  // leave the databases of the last run in the folder
    fs::path trace;     // where to write the SQLite statements of the embedded side, with their times
    bool shadowIndexes = false;  // give the embedded server's files the plain side's indexes
    bool firstDay = false;       // no earlier day: the embedded server makes its indexes during the timed day
};

struct Phase {
    const char* name;
    std::function<void(bench::ProductDay&)> product;
    std::function<void(bench::PlainDay&)> plain;
    bool orderedFiles = true;  // each row's file is defined, not only the files' sizes
};

// Processor time of this process, which a machine shared with other work does not inflate,
// and elapsed time.
struct Times {
    double cpu = 0, wall = 0;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <class F>
Times timed(F&& f) {
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    f();
    return {cpuSeconds() - cpu0, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count()};
}

struct PhaseFigures {
    double product = std::numeric_limits<double>::infinity();  // best processor time
    double plain = std::numeric_limits<double>::infinity();
    std::string difference;                // first difference seen in any run
    std::vector<std::string> refusals;     // statements the embedded server refused
};

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "mm/dd/yyyy", as the program writes today's date into its statements.
std::string usToday(const sql::DateTime& today) {
    return twoDigits(today.month) + "/" + twoDigits(today.day) + "/" + std::to_string(today.year);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--lines") o.lines = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--repeat") o.repeat = std::max(1, std::atoi(value().c_str()));
        else if (a == "--folder") o.folder = value();
        else if (a == "--keep") o.keep = true;
        else if (a == "--trace") o.trace = value();
        else if (a == "--shadow-indexes") o.shadowIndexes = true;
        else if (a == "--first-day") o.firstDay = true;
        else {
            std::fprintf(stderr, "usage: payment_day [--lines N] [--seed S] [--repeat K] [--folder DIR] [--keep] [--trace FILE] [--shadow-indexes] [--first-day]\n");
            std::exit(2);
        }
    }
    if (o.folder.empty()) o.folder = fs::temp_directory_path() / ("tavrine-payment-day-" + std::to_string(getpid()));
    return o;
}

// Accounts the bank maps only after the day's extraction: every second unmapped beneficiary.
std::vector<sibling::AccountMapping> lateMappings(const sibling::GeneratedFtos& ftos) {
    std::vector<sibling::AccountMapping> out;
    bool take = false;
    for (const auto& b : ftos.beneficiaries) {
        if (b.kind != sibling::AccountKind::Unmapped || !(take = !take)) continue;
        const std::string& sol = ftos.offices[b.office].solId;
        out.push_back({sol + "SB" + b.account, b.account, b.coreBankingAccount, b.cifId, "SBGEN", "SBA", sol, b.name});
    }
    return out;
}

// The world before the day: the sibling's FTOs, the work tables, the offices mapped to their
// SOL IDs and the bank's account map; then the same data copied into a plain SQLite database.
void buildPristineWorld(const fs::path& folder, const sibling::GeneratedFtos& ftos, const sql::DateTime& today, bool shadowIndexes) {
    sibling::WorldOptions world;
    world.today = today;
    auto owner = sibling::buildEmbeddedWorld(folder / "server", world, ftos, "Bench#2026");
    db::upgradeSchema(*owner);
    for (const auto& office : ftos.offices)
        owner->execute("update kolvazal.dbo.poinfo set status = 'Y' , sol_id = " + sql::quoted(office.solId) + " where poname = " +
                       sql::quoted(office.poname));
    {
        sibling::RowInserter map(*owner, "kolvazal.dbo.Tavrinemaster",
                                 "DV_Account_Number, F_DV_Account_Number, Tavrine_Account_Number, CIF_ID, Product_Name, Product_Type, SOL_ID, HolderName");
        for (const auto& m : ftos.accountMap)
            map.add({sql::Value::text(m.dvAccountNumber), sql::Value::text(m.fullAccount), sql::Value::text(m.coreBankingAccount),
                     sql::Value::text(m.cifId), sql::Value::text(m.productName), sql::Value::text(m.productType), sql::Value::text(m.solId),
                     sql::Value::text(m.holderName)});
    }
    if (shadowIndexes) bench::addShadowIndexes(*owner);
    bench::PlainDb plain(folder / "plain.db");
    bench::buildPlainCopy(*owner, plain);
    owner->close();
}

std::vector<Phase> paymentDay(const std::vector<sibling::AccountMapping>& late) {
    return {
        {"extraction: guards", [](auto& d) { d.guards(); }, [](auto& d) { d.guards(); }},
        {"extraction: duplicate references", [](auto& d) { d.duplicates(); }, [](auto& d) { d.duplicates(); }},
        {"extraction: stage lines (insert-select)", [](auto& d) { d.stage(); }, [](auto& d) { d.stage(); }},
        {"extraction: account lookups per FTO", [](auto& d) { d.lookup(); }, [](auto& d) { d.lookup(); }},
        {"extraction: reject, date FTOs, outcome", [](auto& d) { d.rejectAndDate(); }, [](auto& d) { d.rejectAndDate(); }},
        {"extraction: rejection report rows", [](auto& d) { d.rejectionReport(); }, [](auto& d) { d.rejectionReport(); }},
        {"account map import (late mappings)", [&late](auto& d) { d.importMappings(late); }, [&late](auto& d) { d.importMappings(late); }},
        {"status correction", [](auto& d) { d.correctStatus(); }, [](auto& d) { d.correctStatus(); }},
        {"split: TOP 5000 ... ORDER BY in a CTE", [](auto& d) { d.split(true); }, [](auto& d) { d.split(true); }},
        {"TTUM lines of every file", [](auto& d) { d.ttumLines(); }, [](auto& d) { d.ttumLines(); }},
        {"split: SET ROWCOUNT 5000 (after reset)",
         [](auto& d) { d.split(false); }, [](auto& d) { d.split(false); }, false},
    };
}

// What the day needs to know of the generated world.
struct WorldFacts {
    std::size_t ftos = 0;
    std::vector<sibling::AccountMapping> late;
    double builderPeakMegabytes = 0;
};

// Generates the FTOs and builds the pristine world in a child process, so that this process's
// peak memory is that of the payment days alone. The child hands back the FTO count and the
// late mappings in a tab-separated file.
WorldFacts buildWorldApart(const Options& o, const sql::DateTime& today) {
    const fs::path factsFile = o.folder / "facts.tsv";
    const bool built = bench::runInChild("payment_day: building the world", [&] {
        sibling::GeneratorOptions generator;
        generator.seed = o.seed;
        generator.lines = o.lines;
        generator.today = today;
        const sibling::GeneratedFtos ftos = sibling::generateFtos(generator);
        const std::vector<sibling::AccountMapping> late = lateMappings(ftos);
        std::ofstream facts(factsFile);
        facts << ftos.headers.size() << '\n';
        for (const auto& m : late)
            facts << m.fullAccount << '\t' << m.dvAccountNumber << '\t' << m.coreBankingAccount << '\t' << m.cifId << '\t'
                  << m.productName << '\t' << m.productType << '\t' << m.solId << '\t' << m.holderName << '\n';
        facts.close();
        if (!facts) throw std::runtime_error("cannot write " + factsFile.string());
        buildPristineWorld(o.folder / "pristine", ftos, today, o.shadowIndexes);
        if (o.firstDay) return;
        const std::vector<Phase> phases = paymentDay(late);
        bench::keepIndexesOfEarlierDay(o.folder / "pristine", o.folder / "earlier", [&](sql::Connection& c) {
            bench::ProductDay day(c, usToday(today));
            for (const Phase& phase : phases) {
                if (!phase.orderedFiles) day.unsplit();
                phase.product(day);
            }
        });
    });
    if (!built) throw std::runtime_error("the world could not be built");

    WorldFacts out;
    std::ifstream facts(factsFile);
    std::string line;
    if (std::getline(facts, line)) out.ftos = std::stoull(line);
    while (std::getline(facts, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
        if (f.size() != 8) throw std::runtime_error("malformed line in " + factsFile.string());
        out.late.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
    }
    out.builderPeakMegabytes = bench::peakMegabytes(RUSAGE_CHILDREN);
    return out;
}


// Totals of one run of the day.
struct DayTotals {
    Times product, plain;
};

// One payment day on fresh copies of the pristine world; keeps each phase's best times in
// `figures` and the SQLite heap high-water marks of both sides in `heap`.
DayTotals runDay(const Options& o, const std::vector<Phase>& phases, std::vector<PhaseFigures>& figures,
                 const std::string& productToday, const std::string& plainToday, std::int64_t heap[2]) {
    const fs::path run = o.folder / "run";
    fs::remove_all(run);
    fs::copy(o.folder / "pristine", run, fs::copy_options::recursive);
    auto connection = sql::embedded::openAsOwner(run / "server");
    std::unique_ptr<bench::StatementTrace> trace;
    if (!o.trace.empty()) trace = std::make_unique<bench::StatementTrace>(*connection, o.trace);
    bench::PlainDb db(run / "plain.db");
    bench::ProductDay product(*connection, productToday);
    bench::PlainDay plain(db, plainToday);

    DayTotals totals;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const Phase& phase = phases[i];
        if (!phase.orderedFiles) {  // the second split form starts again from unnumbered rows
            product.unsplit();
            plain.unsplit();
        }
        product.clearRefusals();
        product.reads() = {};
        plain.reads() = {};

        if (trace) trace->phase(phase.name);
        sqlite3_memory_highwater(1);
        const Times tp = timed([&] { phase.product(product); });
        heap[0] = std::max(heap[0], static_cast<std::int64_t>(sqlite3_memory_highwater(1)));
        if (trace) trace->phase({});
        const Times tq = timed([&] { phase.plain(plain); });
        heap[1] = std::max(heap[1], static_cast<std::int64_t>(sqlite3_memory_highwater(1)));

        PhaseFigures& f = figures[i];
        f.product = std::min(f.product, tp.cpu);
        f.plain = std::min(f.plain, tq.cpu);
        totals.product.cpu += tp.cpu;
        totals.product.wall += tp.wall;
        totals.plain.cpu += tq.cpu;
        totals.plain.wall += tq.wall;
        if (f.refusals.empty()) f.refusals = product.refusals();
        if (f.difference.empty()) {
            std::string diff = bench::difference(product.state(), plain.state(), phase.orderedFiles);
            if (diff.empty() && !(product.reads() == plain.reads()))
                diff = "rows read " + product.reads().text() + " vs " + plain.reads().text();
            f.difference = diff;
        }
    }
    trace.reset();
    connection->close();
    return totals;
}

void printFigures(const std::vector<Phase>& phases, const std::vector<PhaseFigures>& figures, const DayTotals& best) {
    const std::string rule(110, '-');
    std::printf("%-42s %12s %12s %7s  %s\n", "phase (processor time, best run)", "embedded s", "sqlite s", "ratio", "results");
    std::printf("%s\n", rule.c_str());
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const PhaseFigures& f = figures[i];
        std::string results = f.difference.empty() ? "same" : "DIFFER: " + f.difference;
        if (!f.refusals.empty()) results = "unsupported: " + f.refusals.front() + (f.refusals.size() > 1 ? " (+more)" : "");
        std::printf("%-42s %12.3f %12.3f %7.2f  %s\n", phases[i].name, f.product, f.plain, f.product / f.plain, results.c_str());
    }
    std::printf("%s\n", rule.c_str());
    std::printf("%-42s %12.3f %12.3f %7.2f\n", "total processor time", best.product.cpu, best.plain.cpu, best.product.cpu / best.plain.cpu);
    std::printf("%-42s %12.3f %12.3f %7.2f\n", "total elapsed time", best.product.wall, best.plain.wall, best.product.wall / best.plain.wall);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    try {
        fs::remove_all(o.folder);
        fs::create_directories(o.folder);
        const sql::DateTime today = localToday();
        const std::string productToday = usToday(today);
        const std::string plainToday = today.toIso().substr(0, 10);

        auto t0 = Clock::now();
        const WorldFacts world = buildWorldApart(o, today);
        const double setup = seconds(t0);
        const std::vector<sibling::AccountMapping>& late = world.late;
        const std::size_t ftoCount = world.ftos;

        const std::vector<Phase> phases = paymentDay(late);
        std::vector<PhaseFigures> figures(phases.size());
        std::int64_t heap[2] = {0, 0};
        DayTotals best;
        for (int r = 0; r < o.repeat; ++r) {
            const DayTotals run = runDay(o, phases, figures, productToday, plainToday, heap);
            if (r == 0 || run.product.cpu + run.plain.cpu < best.product.cpu + best.plain.cpu) best = run;
        }

        std::printf("Payment day on %zu lines in %zu FTOs (seed %llu), today %s, %s, best of %d run(s); world built in %.1f s\n\n",
                    o.lines, ftoCount, static_cast<unsigned long long>(o.seed), productToday.c_str(),
                    o.firstDay ? "the first day (the embedded server makes its indexes)" : "a day after an earlier one (indexes kept)",
                    o.repeat, setup);
        printFigures(phases, figures, best);
        const double ratio = best.product.cpu / best.plain.cpu;
        std::printf("\ntargets: embedded within 1.10x of hand-written SQLite: %s (%.2fx); embedded day under 2.5 s of processor time: %s (%.2f s, %.2f s elapsed)\n",
                    ratio <= 1.10 ? "met" : "NOT met", ratio, best.product.cpu < 2.5 ? "met" : "NOT met", best.product.cpu, best.product.wall);
        std::printf("peak memory (ru_maxrss): the payment days, both sides: %.0f MB; building the world (a child process): %.0f MB\n"
                    "SQLite heap high-water during a phase: embedded %.1f MB, hand-written %.1f MB\n",
                    bench::peakMegabytes(), world.builderPeakMegabytes, megabytes(heap[0]), megabytes(heap[1]));

        bool ok = true;
        for (std::size_t i = 0; i < phases.size(); ++i) {
            for (const auto& r : figures[i].refusals) std::printf("unsupported (%s): %s\n", phases[i].name, r.c_str());
            ok = ok && figures[i].difference.empty() && figures[i].refusals.empty();
        }
        if (!o.keep) fs::remove_all(o.folder);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "payment_day: %s\n", e.what());
        return 2;
    }
}
