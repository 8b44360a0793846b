// tavrine-bridge update-processed: the processed-data update of one prepared date, as a person
// does it in "Update Processed Data".
#include "cli/DayEndCommands.h"
#include "cycle/update/FrmUpdate.h"

namespace tavrine::cli {
namespace {

struct UpdateProcessedOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string date;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_option("--date", date, "the prepared date to update (default: the first the window offers)")
            ->check(dayFirstDate());
    }
};

int runUpdateProcessed(const UpdateProcessedOptions& options) {
    return runInWindow<cycle::FrmUpdate>("update-processed", options.login, options.answers, "Pdata",
                                         [&](cycle::FrmUpdate& window) {
                                             return cycle::updateAsOperator(window, options.date) ==
                                                    cycle::update::UpdateOutcome::Completed;
                                         });
}

RegisterCommand reg{optionsCommand("update-processed",
                                   "marks a prepared date processed, writes the lines back and closes complete FTOs",
                                   runUpdateProcessed)};

}  // namespace
}  // namespace tavrine::cli
