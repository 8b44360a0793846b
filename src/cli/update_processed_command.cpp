// tavrine-bridge update-processed: the processed-data update of one prepared date, as a person
// does it in "Update Processed Data".
#include "cli/DayEndCommands.h"
#include "cycle/update/FrmUpdate.h"

namespace tavrine::cli {
namespace {

struct UpdateProcessedOptions {
    CycleOptions cycle;
    std::string date;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--date", date, "the prepared date to update (default: the first the window offers)")
            ->check(dayFirstDate());
    }
};

int runUpdateProcessed(const UpdateProcessedOptions& options) {
    return runCycleWindow<cycle::FrmUpdate>("update-processed", options.cycle, "Pdata", nullptr,
                                            [&](cycle::FrmUpdate& window) {
                                                if (!dateOffered("update-processed", window, cycle::update::ctl::kDate,
                                                                 options.date))
                                                    return kExitRefused;
                                                const auto outcome = cycle::updateAsOperator(window, options.date);
                                                return outcome == cycle::update::UpdateOutcome::Completed ? kExitOk
                                                                                                          : kExitRefused;
                                            });
}

RegisterCommand reg{optionsCommand("update-processed",
                                   "marks a prepared date processed, writes the lines back and closes complete FTOs",
                                   runUpdateProcessed)};

}  // namespace
}  // namespace tavrine::cli
