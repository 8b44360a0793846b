// tavrine-bridge trays: parks FTOs in the backup tray and brings them back, as a person does in
// "Backup-Restore", then prints both trays.
#include "cli/CycleCommands.h"
#include "cli/TrayPrinting.h"
#include "exchange/transfer/FrmTransfer.h"

namespace tavrine::cli {
namespace {

struct TraysOptions {
    CycleOptions cycle;
    std::string search;
    std::vector<std::string> send;
    std::vector<std::string> getBack;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--search", search, "part of an FTO number to look for in the backup tray")->type_name("TEXT");
        command.add_option("--send", send, "an FTO of the master tray to park in the backup tray")->type_name("FTO");
        command.add_option("--get-back", getBack, "an FTO of the backup tray to bring back")->type_name("FTO");
    }
};

int runTrays(const TraysOptions& options) {
    return runCycleWindow<exchange::FrmTransfer>("trays", options.cycle, "Bakres", nullptr, [&](exchange::FrmTransfer& window) {
        if (window.closed() || !window.traysShown()) return kExitRefused;
        if (!options.send.empty()) {
            if (!tickRows(window, exchange::Tray::Master, options.send)) return kExitRefused;
            window.send();
        }
        if (!options.search.empty()) {
            window.edit(exchange::transfer::ctl::kSearchText, options.search);
            window.search();
        }
        if (!options.getBack.empty()) {
            if (!options.search.empty())  // the search ticked what it found; the named FTOs alone move
                for (std::size_t r = 0; r < window.trays().count(exchange::Tray::Backup); ++r)
                    window.checkRow(exchange::trays::ctl::kBackupList, static_cast<int>(r), false);
            if (!tickRows(window, exchange::Tray::Backup, options.getBack)) return kExitRefused;
            window.getBack();
        }
        printTrays(window);
        return kExitOk;
    });
}

RegisterCommand reg{optionsCommand("trays", "parks FTOs in the backup tray and brings them back, then prints both trays",
                                   runTrays)};

}  // namespace
}  // namespace tavrine::cli
