// tavrine-bridge repair-improper: the improper-processing repair, as a person runs it from
// "Improper Processing", printing what each repair changed.
#include "cli/CycleCommands.h"
#include "cycle/improper/FrmImproper.h"

namespace tavrine::cli {
namespace {

int runRepairImproper(const CycleOptions& options) {
    return runCycleWindow<cycle::FrmImproper>(
        "repair-improper", options, "Improcess", cycle::improper::ctl::kNotice, [](cycle::FrmImproper& window) {
            window.click(cycle::improper::ctl::kSolve);
            const auto& changes = window.changes();
            if (!changes) return kExitRefused;
            std::cout << "Lines written from processed transactions: " << changes->incompleteLines << " in "
                      << changes->incompleteFtos << " FTOs\n"
                      << "Line stamps added in sealed FTOs: " << changes->stampedLines << " lines\n"
                      << "Lines written from the history: " << changes->historyLines << " in "
                      << changes->historyFtos << " FTOs\n"
                      << "FTOs closed on their lines' processing day: " << changes->datedHeaders << "\n"
                      << "Finished FTOs given their status: " << changes->finishedHeaders << "\n";
            return kExitOk;
        });
}

RegisterCommand reg{optionsCommand("repair-improper",
                                   "repairs FTOs an interrupted processed-data update left half done", runRepairImproper)};

}  // namespace
}  // namespace tavrine::cli
