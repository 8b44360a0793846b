// tavrine-bridge transaction-id: records the bank's transaction identifier of one upload file of
// a processing day, as a person does in "Update Transaction ID".
#include "cli/DayEndCommands.h"
#include "cycle/transactionid/FrmTransactionID.h"

namespace tavrine::cli {
namespace {

struct TransactionIdOptions {
    LoginOptions login;
    DialogOptions answers;
    std::string date;
    std::string file;
    std::string id;
    void declare(CLI::App& command) {
        login.declare(command);
        answers.declare(command);
        command.add_option("--date", date, "the processing day")->required()->check(dayFirstDate());
        command.add_option("--file", file, "the upload file number")->required();
        command.add_option("--id", id, "the transaction identifier (5 to 20 characters)")->required();
    }
};

int runTransactionId(const TransactionIdOptions& options) {
    return runInWindow<cycle::FrmTransactionID>(
        "transaction-id", options.login, options.answers, "UpdID", [&](cycle::FrmTransactionID& window) {
            const bool written = cycle::recordIdentifierAsOperator(window, *parseDayFirst(options.date), options.file,
                                                                   options.id);
            if (written) std::cout << "Transaction ID written to " << window.linesWritten() << " lines.\n";
            return written;
        });
}

RegisterCommand reg{optionsCommand("transaction-id",
                                   "records the bank's transaction ID against every line of an upload file of a day",
                                   runTransactionId)};

}  // namespace
}  // namespace tavrine::cli
