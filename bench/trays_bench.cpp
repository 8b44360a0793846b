// The Backup-Restore window with a large master tray: opening it (the loading repairs and both
// trays filled), select all, and a move of every FTO to the backup tray and back, each timed on
// the embedded server.
//
//   trays_bench [FTOS]   (default 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "common/Dates.h"
#include "db/UpgradeSchema.h"
#include "exchange/transfer/FrmTransfer.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/open/OpenConnection.h"

namespace {

namespace fs = std::filesystem;
using namespace tavrine;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Answers nothing and prints nothing: the window's notices are not part of the timing.
class QuietDialogs : public forms::Dialogs {
public:
    void message(const std::string&, const std::string&, forms::Icon) override {}
    forms::Answer ask(const std::string&, const std::string&) override { return forms::Answer::Yes; }
    std::optional<fs::path> pickFile(const std::string&) override { return std::nullopt; }
    void showReport(const fs::path&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t ftos = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    const fs::path folder = fs::temp_directory_path() / ("trays_bench-" + std::to_string(getpid()));
    fs::create_directories(folder);

    sibling::GeneratorOptions generator;
    generator.lines = ftos;
    generator.maxLinesPerFto = 1;
    generator.duplicatePerMille = 0;
    generator.regeneratedPerMille = 0;
    generator.unknownOfficePerMille = 0;
    generator.today = dateTimeOf(localDate(std::chrono::system_clock::now()));
    const auto generated = sibling::generateFtos(generator);
    sibling::WorldOptions world;
    world.today = generator.today;
    {
        auto owner = sibling::buildEmbeddedWorld(folder / "server", world, generated, "");
        db::upgradeSchema(*owner);
    }

    app::Session session;
    session.programFolder = folder;
    session.serverName = std::string(sql::kEmbeddedServerName);
    session.currentUser = "BENCH OPERATOR";
    QuietDialogs dialogs;
    exchange::FrmTransfer window(session, dialogs);

    auto start = Clock::now();
    window.load();
    const double open = seconds(start);
    const std::size_t shown = window.trays().count(exchange::Tray::Master);
    start = Clock::now();
    window.click(exchange::trays::ctl::kMasterSelectAll);
    const double selectAll = seconds(start);
    start = Clock::now();
    window.send();
    const double send = seconds(start);
    const std::size_t parked = window.trays().count(exchange::Tray::Backup);
    window.click(exchange::trays::ctl::kBackupSelectAll);
    start = Clock::now();
    window.getBack();
    const double getBack = seconds(start);

    std::printf("%zu FTOs in the master tray (%zu generated)\n", shown, generated.headers.size());
    std::printf("  opening (repairs, both trays): %7.2f s\n", open);
    std::printf("  select all:                    %7.3f s\n", selectAll);
    std::printf("  send all to the backup tray:   %7.2f s  (%zu parked)\n", send, parked);
    std::printf("  get all back:                  %7.2f s  (%zu back)\n", getBack, window.trays().count(exchange::Tray::Master));
    std::printf("  peak memory:                   %7.1f MB\n", bench::peakMegabytes());
    session.closeConnection();
    fs::remove_all(folder);
    return 0;
}
