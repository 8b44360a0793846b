// tavrine-bridge regenerate: writes an extraction date's TTUM files again without the rejected
// lines, as Re_Generate does in "Reject Transactions"; prints the files written.
#include "cli/DayEndCommands.h"
#include "cycle/rejection/FrmReGenerate.h"

namespace tavrine::cli {
namespace {

struct RegenerateOptions {
    CycleOptions cycle;
    std::string date;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--date", date, "the extraction date (default: the first the window offers)")
            ->check(dayFirstDate());
    }
};

int runRegenerate(const RegenerateOptions& options) {
    return runCycleWindow<cycle::FrmReGenerate>(
        "regenerate", options.cycle, "RTransaction", nullptr, [&](cycle::FrmReGenerate& window) {
            if (!dateOffered("regenerate", window, cycle::rejection::ctl::kDate, options.date)) return kExitRefused;
            const auto written = cycle::regenerateAsOperator(window, options.date);
            for (const auto& file : written) std::cout << file.string() << "\n";
            return written.empty() ? kExitRefused : kExitOk;
        });
}

RegisterCommand reg{optionsCommand("regenerate", "writes an extraction date's TTUM files again without rejected lines",
                                   runRegenerate)};

}  // namespace
}  // namespace tavrine::cli
