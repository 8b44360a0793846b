// tavrine-bridge heldup: lists the held-up FTOs, or settles one by hand as a person does in
// "Heldup FTOs Manual Updation": every open line paid, except the accounts rejected with a reason.
#include <algorithm>
#include <utility>
#include <vector>

#include "cli/DayEndCommands.h"
#include "cycle/heldup/FrmUpdatePOname.h"

namespace tavrine::cli {
namespace {

// Either --list or --fto must be given; --fto requires --date; --reject may be repeated, once per
// account.
struct HeldUpOptions {
    CycleOptions cycle;
    bool list = false;
    std::string fto;
    std::string date;
    std::vector<std::string> rejections;
    void declare(CLI::App& command) {
        cycle.declare(command);
        auto* listOption = command.add_flag("--list", list, "prints the held-up FTO numbers");
        auto* ftoOption = command.add_option("--fto", fto, "the FTO number to settle")->excludes(listOption);
        command.add_option("--date", date, "the processed date")->check(dayFirstDate())->needs(ftoOption);
        command
            .add_option("--reject", rejections,
                        "ACCOUNT=REASON: rejects the account's lines with one of the reasons \"Invalid A/c\", "
                        "\"Invalid POCODE\", \"DSC Mismatch\", \"Fund not Received\"")
            ->needs(ftoOption)
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // The account must be non-empty (an '=' at position 0 fails), and the text
                    // after the first '=' must equal a listed reason exactly. "123=DSC Mismatch"
                    // passes, while "=DSC Mismatch" and "123=dsc mismatch" fail. An empty return
                    // tells CLI11 the value is valid.
                    const auto eq = text.find('=');
                    const auto& reasons = cycle::heldup::kReasons;
                    if (eq == std::string::npos || eq == 0 ||
                        std::find(reasons.begin(), reasons.end(), text.substr(eq + 1)) == reasons.end())
                        return "must be ACCOUNT=REASON with a reason the window offers, not '" + text + "'";
                    return {};
                },
                "ACCOUNT=REASON"));
        // The callback captures this so that it can read date after parsing. needs only ties
        // --date to --fto, so this check is what makes --date required with --fto.
        command.callback([this, listOption, ftoOption] {
            if (!listOption->count() && !ftoOption->count()) throw CLI::RequiredError("--list or --fto");
            if (ftoOption->count() && date.empty()) throw CLI::RequiredError("--date");
        });
    }
};

int runHeldUp(const HeldUpOptions& options) {
    return runCycleWindow<cycle::FrmUpdatePOname>(
        "heldup", options.cycle, "HeldupManual", nullptr, [&](cycle::FrmUpdatePOname& window) {
            if (options.list) {
                // Listing prints the FTO list's items one per line and settles nothing.
                for (const auto& number : window.control(cycle::heldup::ctl::kFto).items) std::cout << number << "\n";
                return kExitOk;
            }
            std::vector<std::pair<std::string, std::string>> rejections;
            for (const auto& text : options.rejections) {
                // The validator has already required an '=' after a non-empty account, so
                // splitting at the first '=' always yields an account and a listed reason.
                const auto eq = text.find('=');
                rejections.emplace_back(text.substr(0, eq), text.substr(eq + 1));
            }
            // The --date text has passed dayFirstDate, and its parsed value is used directly.
            if (!cycle::settleAsOperator(window, options.fto, *parseDayFirst(options.date), rejections)) {
                // An empty fetched serial marks an FTO with no open line, the one refusal that
                // gets a message here.
                if (window.fetchedSerial().empty())
                    std::cerr << "tavrine-bridge heldup: FTO " << options.fto << " has no open line\n";
                return kExitRefused;
            }
            // The count printed is the window's own tally of settled lines.
            std::cout << "Lines settled: " << window.linesSettled() << "\n";
            return kExitOk;
        });
}

RegisterCommand reg{optionsCommand("heldup", "lists held-up FTOs or settles one by hand with its rejected lines",
                                   runHeldUp)};

}  // namespace
}  // namespace tavrine::cli
