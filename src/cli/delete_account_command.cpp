// tavrine-bridge delete-account: removes a mapping from the bank's account map, looked up by
// either number, as a person does in "Delete Account No." (answer both questions with --yes).
#include "cli/CycleCommands.h"
#include "cycle/accountdeletion/FrmLedger1.h"

namespace tavrine::cli {
namespace {

// Exactly one number must be given: excludes forbids both, and the callback forbids neither.
struct DeleteAccountOptions {
    CycleOptions cycle;
    std::string tavrine;
    std::string dorvani;
    void declare(CLI::App& command) {
        cycle.declare(command);
        auto* byTavrine = command.add_option("--tavrine", tavrine, "the core-banking account number");
        auto* byDorvani = command.add_option("--dorvani", dorvani, "the savings-system account number");
        byTavrine->excludes(byDorvani);
        // The callback runs after parsing, so a missing number surfaces as CLI11's required-option
        // error rather than inside the window.
        command.callback([byTavrine, byDorvani] {
            if (!byTavrine->count() && !byDorvani->count()) throw CLI::RequiredError("--tavrine or --dorvani");
        });
    }
};

int runDeleteAccount(const DeleteAccountOptions& options) {
    // The "Dacc" window is run without a progress control.
    return runCycleWindow<cycle::FrmLedger1>(
        "delete-account", options.cycle, "Dacc", nullptr, [&](cycle::FrmLedger1& window) {
            using cycle::accountdeletion::By;
            // The options allow only one number, so an empty --tavrine means the lookup goes by
            // the savings-system number.
            const bool byTavrine = !options.tavrine.empty();
            const bool deleted = cycle::deleteAsOperator(window, byTavrine ? By::TavrineNumber : By::DorvaniNumber,
                                                         byTavrine ? options.tavrine : options.dorvani);
            // The count of deleted mappings comes from the window and is printed only when the
            // deletion went through.
            if (deleted) std::cout << "Mappings deleted: " << window.deleted() << "\n";
            return deleted ? kExitOk : kExitRefused;
        });
}

RegisterCommand reg{optionsCommand("delete-account", "deletes an account mapping found by either account number",
                                   runDeleteAccount)};

}  // namespace
}  // namespace tavrine::cli
