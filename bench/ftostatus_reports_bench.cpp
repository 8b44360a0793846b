// Times the four FTO status reports and measures their peak memory on worlds of growing size,
// to show that a report streams its rows: memory stays flat while the lines grow tenfold.
//   Usage: ftostatus_reports_bench [LINES...]   (default: 100000 1000000)
// Each world has ten FTOs of LINES/10 lines, every FTO number holding "BENCH". The report by FTO
// number and by message serial list one FTO (a tenth of the lines); the two bank-statement
// reports find every FTO (all the lines). Baseline: reading the same rows of the same statements
// without writing a report, in the same process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "app/shell/Connect.h"
#include "app/shell/StatementRunner.h"
#include "db/Stamps.h"
#include "db/UpgradeSchema.h"
#include "reports/ftostatus/FtoStatusWork.h"
#include "sibling/SiblingWorld.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/ServerSettings.h"
#include "sql/open/OpenConnection.h"

namespace {

using namespace tavrine;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kFtos = 10;
constexpr std::size_t kBatch = 50000;
constexpr std::string_view kPassword = "Bench#Sa1";

std::string serialOf(std::size_t fto) {
    char text[40];
    std::snprintf(text, sizeof text, "B0000000-0000-4000-8000-%012zu", fto + 1);
    return text;
}

std::string numberOf(std::size_t fto) {
    return "Sign_BENCH" + std::to_string(1000000 + fto) + "_071226FTO_N04162138" + std::to_string(3000 + fto) + "_p2w.xml";
}

void buildWorld(const std::filesystem::path& folder, std::size_t lines) {
    auto owner = sql::embedded::openAsOwner(folder / "server");
    sibling::WorldOptions world;
    world.today = sql::DateTime{2026, 12, 7};
    sibling::createSiblingWorld(*owner, world);
    db::upgradeSchema(*owner);
    const auto offices = sibling::standardOffices();
    const std::size_t perFto = lines / kFtos;
    for (std::size_t f = 0; f < kFtos; ++f) {
        for (std::size_t from = 0; from < perFto; from += kBatch) {
            sibling::GeneratedFtos batch;
            batch.offices = offices;
            if (from == 0) {
                sibling::FtoHeader header;
                header.tdate = header.tdate2 = world.today;
                header.msgSerial = serialOf(f);
                header.numberRecd = static_cast<std::int64_t>(perFto);
                header.amountRecd = sql::Decimal{static_cast<std::int64_t>(perFto) * 10050, 2};
                header.agencyName = "BENCH AGENCY";
                header.ftoNumber = numberOf(f);
                batch.headers.push_back(header);
            }
            for (std::size_t i = from; i < std::min(perFto, from + kBatch); ++i) {
                sibling::FtoLine line;
                line.msgSerial = serialOf(f);
                line.transDate = "07/12/2026";
                line.referenceNo = "BENCH" + std::to_string(f) + "-" + std::to_string(i);
                line.workerName = "BENEFICIARY NUMBER " + std::to_string(i);
                const auto& office = offices[i % offices.size()];
                line.pocode = office.pocode;
                line.poname = office.poname;
                line.amount = sql::Decimal{10050, 2};
                line.workerAccount = std::to_string(3000000 + i);
                batch.lines.push_back(std::move(line));
            }
            sibling::loadGeneratedFtos(*owner, batch);
        }
    }
    // Half the FTOs processed and stamped, one of their lines changed after stamping.
    owner->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P', ProcessDate = '12/08/2026', Formno = 7, "
                   "RejectionReason = '' where MsgSerial in (select MsgSerial from kolvazal.dbo.FilesReceived "
                   "where right(FTONumber, 12) in ('3000_p2w.xml', '3002_p2w.xml', '3004_p2w.xml'))");
    owner->execute("update kolvazal.dbo.WorkerRecords set UpdateChk = " + std::string(db::stamp::kLine) +
                   " where Flag = 'P'");
    owner->execute("update kolvazal.dbo.FilesReceived set Flag = 'P', DateUpd = '12/08/2026', MsgSerial2 = MsgSerial, "
                   "clerkname = 'BENCH' where MsgSerial in (select MsgSerial from kolvazal.dbo.WorkerRecords where "
                   "Flag = 'P')");
    owner->execute("update kolvazal.dbo.FilesReceived set UpdChk = " + std::string(db::stamp::kFto) +
                   " where Flag = 'P'");
    owner->close();
    sql::embedded::setLoginPassword(folder / "server", "sa", kPassword);
}

struct Report {
    const char* name;
    reports::ftostatus::FtoStatusLayout layout;
    std::string value;
    std::string lineValue;  // what the line statement is given
};

// Reads every row of a statement, as the baseline for writing a report from it.
std::size_t drain(app::StatementRunner& sql, const std::string& statement) {
    auto rows = sql.query(statement);
    std::size_t count = 0;
    while (rows->next()) ++count;
    return count;
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void runReports(const std::filesystem::path& folder, std::size_t lines) {
    using namespace reports::ftostatus;
    app::Session session;
    session.programFolder = folder;
    session.serverName = std::string(sql::kEmbeddedServerName);
    session.sharedPassword = std::string(kPassword);
    app::ConnectMaster(session);
    app::StatementRunner sql(session.db());
    const std::vector<Report> reports{
        {"fto-status", byFtoNumber(), numberOf(0), serialOf(0)},
        {"message-status", byMessageSerial(), serialOf(1), serialOf(1)},
        {"statement-status", byStatementNumber(), "BENCH", "BENCH"},
        {"pfms-statement-status", byPfmsStatementNumber(), "BENCH", "BENCH"},
    };
    const double before = bench::peakMegabytes();
    for (const auto& r : reports) {
        const auto t0 = Clock::now();
        const std::size_t read = drain(sql, headerQuery(r.layout.search, r.value)) +
                                 drain(sql, lineQuery(r.layout.search, r.lineValue));
        const double baseline = seconds(t0);
        const auto t1 = Clock::now();
        const auto path = writeFtoStatusReport(sql, folder, r.layout, r.value, std::chrono::year_month_day{
                                                                                  std::chrono::year{2026},
                                                                                  std::chrono::month{12},
                                                                                  std::chrono::day{13}});
        const double written = seconds(t1);
        std::printf("%8zu lines  %-22s rows %8zu  report %7.2f s  rows only %7.2f s  ratio %.2f  report %6.1f MB  "
                    "peak %6.1f MB\n",
                    lines, r.name, read, written, baseline, written / baseline,
                    static_cast<double>(std::filesystem::file_size(path)) / 1e6, bench::peakMegabytes());
        std::fflush(stdout);
    }
    std::printf("%8zu lines  peak memory before the reports %.1f MB, after %.1f MB\n", lines, before,
                bench::peakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {100000, 1000000};
    const auto root = std::filesystem::temp_directory_path() / ("ftostatus-bench-" + std::to_string(getpid()));
    int failures = 0;
    for (std::size_t lines : sizes) {
        const auto folder = root / std::to_string(lines);
        std::filesystem::create_directories(folder);
        const auto t0 = Clock::now();
        if (!bench::runInChild("building the world", [&] { buildWorld(folder, lines); })) ++failures;
        std::printf("%8zu lines  world built in %.1f s\n", lines, seconds(t0));
        if (!bench::runInChild("the reports", [&] { runReports(folder, lines); })) ++failures;
        std::filesystem::remove_all(folder);
    }
    std::filesystem::remove_all(root);
    return failures == 0 ? 0 : 1;
}
