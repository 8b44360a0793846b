// tavrine-bridge transaction-id: records the bank's transaction identifier of one upload file of
// a processing day, as a person does in "Update Transaction ID".
#include "cli/DayEndCommands.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/transactionid/TransactionIdWork.h"

namespace tavrine::cli {
namespace {

struct TransactionIdOptions {
    CycleOptions cycle;
    std::string date;
    std::string file;
    std::string id;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--date", date, "the processing day")->required()->check(dayFirstDate());
        command.add_option("--file", file, "the upload file number")->required();
        command.add_option("--id", id, "the transaction identifier (5 to 20 characters)")->required();
    }
};

int runTransactionId(const TransactionIdOptions& options) {
    return runCycleWindow<cycle::FrmTransactionID>(
        "transaction-id", options.cycle, "UpdID", nullptr, [&](cycle::FrmTransactionID& window, HeadlessProgram& program) {
            const auto day = *parseDayFirst(options.date);
            restateEmptiedFileList(program.dialogs(), options.date);
            if (!cycle::recordIdentifierAsOperator(window, day, options.file, options.id)) return kExitRefused;
            std::cout << "Transaction ID written to " << window.linesWritten() << " lines.\n";
            return kExitOk;
        });
}

RegisterCommand reg{optionsCommand("transaction-id",
                                   "records the bank's transaction ID against every line of an upload file of a day",
                                   runTransactionId)};

}  // namespace
}  // namespace tavrine::cli
