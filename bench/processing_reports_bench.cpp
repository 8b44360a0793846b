// Times each processing report on a generated world and measures its peak memory, against a
// baseline measured in the same run: the same statement with its rows only read, not written.
//
//   processing_reports_bench [--lines N] [--folder DIR] [--keep]
//
// A child process builds the world (N payment lines; every line staged, 80 % processed, 10 %
// rejected, 10 % left staged and untouched, over three upload files). Each report then runs in a
// child of its own, so that its peak resident memory is its own.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "app/shell/StatementRunner.h"
#include "common/Dates.h"
#include "db/UpgradeSchema.h"
#include "reports/processing/ProcessingWork.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

using namespace tavrine;
namespace rp = reports::processing;

constexpr std::chrono::year_month_day kDay{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{8}};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void buildWorld(const std::filesystem::path& server, std::size_t lines) {
    sibling::GeneratorOptions options;
    options.lines = lines;
    options.today = dateTimeOf(kDay);
    options.duplicatePerMille = 0;  // each reference once: it keys the history
    sibling::WorldOptions world;
    world.today = options.today;
    auto db = sibling::buildEmbeddedWorld(server, world, sibling::generateFtos(options), "");
    db::upgradeSchema(*db);
    const std::string day = monthFirst(kDay);
    db->execute("update kolvazal.dbo.Poinfo set Sol_id = '1001' where Sol_id is null");
    db->execute("insert into kolvazal.dbo.TavrineTransactions (DorvaniNo, TavrineNumber, Sol_ID, TransDate, Msgserial, "
                "ReferenceNo, pocode, Amount, FTONumber, PreparedDate, Status, ProcessedDate, filenumber, TransactionID) "
                "select WorkerAccount, '5000000001', '1001', TransDate, MsgSerial, ReferenceNo, pocode, Amount, 'FTO', '" +
                day + "', 'P', '" + isoDay(kDay) + " 12:00:00', 1, 'TXN1' from kolvazal.dbo.WorkerRecords");
    db->execute("update kolvazal.dbo.TavrineTransactions set filenumber = 2, TransactionID = 'TXN2' where ReferenceNo like '%3'");
    db->execute("update kolvazal.dbo.TavrineTransactions set filenumber = 3, TransactionID = 'TXN3' where ReferenceNo like '%4'");
    db->execute("update kolvazal.dbo.TavrineTransactions set Status = 'I', Remarks = 'Account closed' where ReferenceNo like '%1'");
    db->execute("update kolvazal.dbo.TavrineTransactions set Status = 'E', ProcessedDate = NULL where ReferenceNo like '%2'");
    db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P', ProcessDate = '" + isoDay(kDay) +
                " 12:00:00', RejectionReason = '' where ReferenceNo not like '%1' and ReferenceNo not like '%2'");
    db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'I', ProcessDate = '" + isoDay(kDay) +
                " 12:00:00', RejectionReason = 'Account closed' where ReferenceNo like '%1'");
    db->execute("update kolvazal.dbo.WorkerRecords set RejectionReason = NULL where ReferenceNo like '%2'");
    db->close();
}

struct Report {
    const char* name;
    std::function<std::string()> statement;
    std::function<std::size_t(app::StatementRunner&, const std::filesystem::path&)> write;
};

std::size_t lineCount(const reports::WrittenReport& report) { return report.totals.rows; }

std::vector<Report> reportsOf(const std::string& reference) {
    const rp::Ordering byTavrine{"tavrinenumber", "Tavrine Account Numberwise"};
    const rp::Ordering byOffice{"Sol_id,tavrinenumber", "Solidwise"};
    const rp::Ordering byFto{"ftonumber", "FTO Numberwise"};
    const auto range = rp::dayRange(kDay);
    const auto both = rp::TransactionKind::Both;
    return {
        {"processed", [=] { return rp::processedLines(kDay, byOffice.columns); },
         [=](auto& sql, const auto& folder) { return lineCount(rp::writeProcessedReport(sql, folder, kDay, byOffice, true)); }},
        {"pending-status", [=] { return rp::pendingLines(kDay, byTavrine.columns); },
         [=](auto& sql, const auto& folder) { return lineCount(rp::writePendingStatusReport(sql, folder, kDay, byTavrine)); }},
        {"pending-ftos", [=] { return rp::pendingFtos(byFto.columns); },
         [=](auto& sql, const auto& folder) { return lineCount(rp::writePendingFtosReport(sql, folder, kDay, byFto)); }},
        {"transactions-day", [=] { return rp::transactionDetail(both, range); },
         [=](auto& sql, const auto& folder) {
             return lineCount(rp::writeTransactionReport(sql, folder, both, range, rp::dayTitles(both, kDay)));
         }},
        {"ttum-summary", [=] { return rp::ttumSummary(kDay); },
         [=](auto& sql, const auto& folder) { return lineCount(rp::writeTtumSummaryReport(sql, folder, kDay)); }},
        {"ledger", [=] { return rp::ledgerByReference(reference); },
         [=](auto& sql, const auto& folder) {
             return lineCount(rp::writeLedgerReport(sql, folder, kDay, rp::LedgerFilter::Reference, reference));
         }},
        {"received", [] { return rp::receivedFtos(); },
         [](auto& sql, const auto& folder) {
             rp::writeReceivedReport(sql, folder);
             return std::size_t{0};
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t lines = 100000;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrine-processing-bench";
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc) lines = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) folder = argv[++i];
        else if (!std::strcmp(argv[i], "--keep")) keep = true;
        else {
            std::fprintf(stderr, "usage: processing_reports_bench [--lines N] [--folder DIR] [--keep]\n");
            return 2;
        }
    }
    const auto server = folder / "server";
    const auto wall = std::chrono::steady_clock::now();
    const auto built = folder / "built";
    if (!std::filesystem::exists(built)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!bench::runInChild("building the world", [&] { buildWorld(server, lines); })) return 1;
        std::fclose(std::fopen(built.c_str(), "w"));
        std::printf("world of %zu lines built in %.0f s\n", lines,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    }
    std::string reference;
    {
        auto db = sql::embedded::openAsOwner(server);
        reference = sql::queryScalar(*db, "select top 1 ReferenceNo from kolvazal.dbo.WorkerRecords").toText().substr(0, 4);
    }
    std::printf("%-18s %9s %10s %10s %7s %10s %10s\n", "report", "lines", "read s", "report s", "ratio", "read KB",
                "report KB");
    bool ok = true;
    for (const auto& report : reportsOf(reference)) {
        ok &= bench::runInChild(report.name, [&] {
            auto db = sql::embedded::openAsOwner(server);
            app::StatementRunner sql(*db);
            const double before = bench::peakMegabytes() * 1024;
            double start = cpuSeconds();
            std::size_t rows = 0;
            for (auto result = sql.query(report.statement()); result->next();) ++rows;
            const double read = cpuSeconds() - start;
            const double readPeak = bench::peakMegabytes() * 1024;
            start = cpuSeconds();
            const std::size_t written = report.write(sql, folder);
            const double write = cpuSeconds() - start;
            std::printf("%-18s %9zu %10.2f %10.2f %7.2f %10.0f %10.0f\n", report.name, written ? written : rows, read, write,
                        read > 0 ? write / read : 0.0, readPeak - before, bench::peakMegabytes() * 1024 - before);
        });
    }
    if (!keep) std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
