// tavrine-bridge reject: rejects the staged lines of one core-banking account for an extraction
// date with a reason, as a person does in "Reject Transactions".
#include "cli/DayEndCommands.h"
#include "cycle/rejection/FrmReGenerate.h"

namespace tavrine::cli {
namespace {

struct RejectOptions {
    CycleOptions cycle;
    std::string date;
    std::string account;
    std::string reason;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--date", date, "the extraction date")->required()->check(dayFirstDate());
        command.add_option("--account", account, "the core-banking account number to reject")->required();
        command.add_option("--reason", reason, "the reason")
            ->required()
            ->check(CLI::IsMember({"Invalid AC Number", "Account Closed", "Account Trf Out"}));
    }
};

int runReject(const RejectOptions& options) {
    return runCycleWindow<cycle::FrmReGenerate>(
        "reject", options.cycle, "RTransaction", nullptr, [&](cycle::FrmReGenerate& window) {
            if (!dateOffered("reject", window, cycle::rejection::ctl::kDate, options.date)) return kExitRefused;
            const bool rejected = cycle::rejectAsOperator(window, options.date, options.account, options.reason);
            return rejected ? kExitOk : kExitRefused;
        });
}

RegisterCommand reg{optionsCommand("reject", "rejects an account's staged lines of an extraction date with a reason",
                                   runReject)};

}  // namespace
}  // namespace tavrine::cli
