// The processing reports of `tavrine-bridge report NAME`: each fills its window's inputs as a
// person does (the date, the option of the frame, the file number or account) and presses OK.
#include <iostream>
#include <utility>
#include <vector>

#include "cli/ReportCommands.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/processing/FrmLedger.h"
#include "reports/processing/FrmTransaction_day.h"
#include "reports/processing/Frmrecdrpt.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::processing::ctl;

// An --order word and the option button it selects.
using OrderWords = std::vector<std::pair<std::string, const char*>>;

bool usage(const std::string& text) {
    std::cerr << "tavrine-bridge report: " << text << "\n";
    return false;
}

bool setDay(forms::Form& window, const char* picker, const std::string& typed, const char* option) {
    if (typed.empty()) return true;
    const auto day = parseDayFirst(typed);
    if (!day) return usage(std::string(option) + " must be a date dd/mm/yyyy, not '" + typed + "'");
    return window.setDate(picker, *day) || usage(std::string(option) + " cannot be changed in this window");
}

// Clicks the option the --order word names; without --order the window's own choice stands
// (`fallback`, when the window starts with none).
bool chooseOrder(forms::Form& window, const std::string& typed, const OrderWords& words, const char* fallback = nullptr) {
    if (typed.empty()) return fallback == nullptr || window.click(fallback);
    const std::string wanted = upperAscii(trimmed(typed));
    std::string known;
    for (const auto& [word, option] : words) {
        if (upperAscii(word) == wanted) return window.click(option);
        known += (known.empty() ? "" : ", ") + word;
    }
    return usage("--order must be one of " + known + ", not '" + typed + "'");
}

// OK: the report's path is printed when the window showed one; a message instead (no line, a
// refused input, a failure) is a refusal.
int pressOk(forms::Form& window, HeadlessProgram& program, const char* ok = ctl::kOk) {
    program.session().currentReport.clear();
    window.click(ok);
    return program.session().currentReport.empty() ? kExitRefused : kExitOk;
}

const OrderWords kTransactionKinds{{"processed", ctl::kDetail}, {"rejected", ctl::kSummary}, {"both", ctl::kBoth}};

RegisterReport processed{{"processed", "PR", "--date --order dorvanipost|tavrine|office",
                          [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                              const OrderWords words{{"tavrine", ctl::kOption1},
                                                     {"dorvanipost", ctl::kOption2},
                                                     {"office", ctl::kOption3}};
                              if (!setDay(window, ctl::kFrom, in.date, "--date") || !chooseOrder(window, in.order, words))
                                  return kExitUsage;
                              return pressOk(window, program);
                          }}};

RegisterReport pendingStatus{{"pending-status", "PSR", "--date --order prepared|tavrine",
                              [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                  const OrderWords words{{"tavrine", ctl::kOption1}, {"prepared", ctl::kOption2}};
                                  if (!setDay(window, ctl::kFrom, in.date, "--date") ||
                                      !chooseOrder(window, in.order, words))
                                      return kExitUsage;
                                  return pressOk(window, program);
                              }}};

RegisterReport pendingFtos{{"pending-ftos", "PProcessed", "--order fto|received",
                            [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                const OrderWords words{{"received", ctl::kOption1}, {"fto", ctl::kOption2}};
                                if (!chooseOrder(window, in.order, words)) return kExitUsage;
                                return pressOk(window, program);
                            }}};

RegisterReport transactionsDay{
    {"transactions-day", "Transay", "--date --order processed|rejected|both --file N|All",
     [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
         if (!setDay(window, ctl::kFrom, in.date, "--date") ||
             !chooseOrder(window, in.order, kTransactionKinds, ctl::kBoth))
             return kExitUsage;
         if (!window.control(ctl::kFileNumber).enabled) return kExitRefused;  // no file that day
         if (!in.file.empty()) window.edit(ctl::kFileNumber, in.file);
         return pressOk(window, program);
     }}};

RegisterReport transactionsPeriod{{"transactions-period", "Transper", "--from --to --order processed|rejected|both",
                                   [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                       if (!setDay(window, ctl::kFrom, in.from, "--from") ||
                                           !setDay(window, ctl::kTo, in.to, "--to") ||
                                           !chooseOrder(window, in.order, kTransactionKinds, ctl::kBoth))
                                           return kExitUsage;
                                       return pressOk(window, program);
                                   }}};

RegisterReport ttumSummary{{"ttum-summary", "Summary_ttum", "--date",
                            [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                if (!setDay(window, ctl::kFrom, in.date, "--date")) return kExitUsage;
                                return pressOk(window, program);
                            }}};

RegisterReport ledger{{"ledger", "Ledacc", "--fto ACCOUNT|REFERENCE --order account|beneficiary",
                       [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                           const OrderWords words{{"beneficiary", ctl::kOption1}, {"account", ctl::kOption2}};
                           if (!chooseOrder(window, in.order, words)) return kExitUsage;
                           window.edit(ctl::kAccountOrReference, in.fto);
                           return pressOk(window, program);
                       }}};

RegisterReport received{{"received", "Rcbs", "",
                         [](forms::Form& window, HeadlessProgram& program, const ReportInputs&) {
                             return pressOk(window, program, ctl::kView);
                         }}};

}  // namespace
}  // namespace tavrine::cli
