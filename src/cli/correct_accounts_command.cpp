// tavrine-bridge correct-accounts: opens "Update Correct A/c Status" and presses Update A/c No.:
// today's rejected lines are looked up again and the eligible ones split into upload files.
#include "cli/CycleCommands.h"
#include "cycle/correction/FrmCorrectAcNo.h"

namespace tavrine::cli {
namespace {

int runCorrectAccounts(const CycleOptions& options) {
    return runCycleWindow<cycle::FrmCorrectAcNo>("correct-accounts", options, "corstatus",
                                                 cycle::correction::ctl::kProgress, [](cycle::FrmCorrectAcNo& window) {
                                                     window.click(cycle::correction::ctl::kUpdate);
                                                     return window.files() ? kExitOk : kExitRefused;
                                                 });
}

RegisterCommand reg{optionsCommand(
    "correct-accounts",
    "looks today's rejected accounts up again and splits the eligible lines into upload files (Update Correct A/c Status)",
    runCorrectAccounts)};

}  // namespace
}  // namespace tavrine::cli
