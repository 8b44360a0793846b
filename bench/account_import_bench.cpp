// Times the account map import of a workbook of 65,000 savings lines (the most an .xls sheet
// holds) through the import window on the embedded server: the whole run, the share spent
// reading the workbook against linking, checking and inserting, and peak memory. The baseline,
// measured in the same run, is reading the same workbook alone.  Usage: account_import_bench [ROWS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "app/settings/LocalStore.h"
#include "app/shell/Session.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "db/OfficeLoading.h"
#include "db/UpgradeSchema.h"
#include "common/Dates.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/Connection.h"
#include "xls/Workbook.h"
#include "xls/WorkbookWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tavrine;

double secondsSince(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr std::int64_t kHeadOfficeSolId = 54620010;

void writeAccounts(const fs::path& file, std::size_t rows) {
    xls::WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow({std::string("dv_account_number"), std::string("Tavrine_Account_number"), std::string("Cif_id"),
                   std::string("Product_name"), std::string("product_type"), std::string("sol_id"), std::string("name")});
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int64_t sol = kHeadOfficeSolId + static_cast<std::int64_t>(i % 6) * 10;
        const std::string n = std::to_string(1000000 + i);
        writer.addRow({std::to_string(sol) + "SB3" + n.substr(1), std::to_string(3010000000 + i),
                       std::to_string(510000000 + i), std::string("SBGEN"), std::string("SBA"), sol,
                       "HOLDER " + n});
    }
    writer.save(file);
}

// Answers nothing (mode Append asks nothing), picks the bench workbook, records the progress.
class BenchDialogs : public forms::Dialogs {
public:
    explicit BenchDialogs(fs::path workbook) : workbook_(std::move(workbook)) {}
    void message(const std::string& text, const std::string&, forms::Icon) override { last = text; }
    forms::Answer ask(const std::string&, const std::string&) override { return forms::Answer::No; }
    std::optional<fs::path> pickFile(const std::string&) override { return workbook_; }
    void showReport(const fs::path&) override {}
    std::string last;

private:
    fs::path workbook_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 65000;
    const fs::path folder = fs::temp_directory_path() / ("tavrine-import-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path workbook = folder / "accounts.xls";
    writeAccounts(workbook, rows);

    sibling::WorldOptions world;
    world.today = localToday();
    sibling::GeneratorOptions generator;
    generator.lines = 20;
    generator.today = world.today;
    auto db = sibling::buildEmbeddedWorld(folder / "server", world, sibling::generateFtos(generator), "");
    db::upgradeSchema(*db);
    db::refillOffices(*db);
    db->execute("update kolvazal.dbo.poinfo set status = 'Y', sol_id = '" + std::to_string(kHeadOfficeSolId) +
                "' where pocategory = 'H'");
    app::LocalStore::open(folder, true);

    // Baseline: reading the workbook alone.
    auto t = Clock::now();
    const std::size_t lines = xls::readFirstSheet(workbook).rows.size();
    const double readAlone = secondsSince(t);

    app::Session session;
    session.programFolder = folder;
    session.serverName = "(embedded)";
    BenchDialogs dialogs(workbook);
    cycle::Frmzalkolva window(session, dialogs);
    window.load();
    window.select(cycle::accountimport::ctl::kOffice, 0);
    window.pressEnter(cycle::accountimport::ctl::kOffice);
    window.click(cycle::accountimport::ctl::kBrowse);

    std::optional<double> read, checked;
    const auto started = Clock::now();
    window.observe([&] {
        const std::string& caption = window.control(cycle::accountimport::ctl::kProgress).caption;
        if (!read && caption.find("checking the sheet") != std::string::npos) read = secondsSince(started);
        if (!checked && caption.find("loading line 1 ") != std::string::npos) checked = secondsSince(started);
    });
    window.click(cycle::accountimport::ctl::kOk);
    const double total = secondsSince(started);
    const auto mapped = sql::queryScalar(*db, "select count(*) from kolvazal.dbo.Tavrinemaster").toInteger();
    db->close();
    fs::remove_all(folder);

    const double reading = read.value_or(0);
    const double checking = checked.value_or(total) - reading;
    std::printf("workbook: %zu lines; imported %lld (\"%s\")\n", lines, static_cast<long long>(mapped), dialogs.last.c_str());
    std::printf("import: %.2f s in all = reading the workbook %.2f s (%.0f%%) + linking and checking %.2f s (%.0f%%) + "
                "inserting %.2f s (%.0f%%)\n",
                total, reading, 100 * reading / total, checking, 100 * checking / total, total - reading - checking,
                100 * (total - reading - checking) / total);
    std::printf("baseline: reading the workbook alone %.2f s; the import takes %.1f times that\n", readAlone,
                total / readAlone);
    std::printf("peak memory (ru_maxrss): this process %.0f MB; reading child %.0f MB\n", bench::peakMegabytes(RUSAGE_SELF),
                bench::peakMegabytes(RUSAGE_CHILDREN));
    return 0;
}
