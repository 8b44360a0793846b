// The processing reports of `tavrine-bridge report NAME`: each fills its window's inputs as a
// person does (the date, the option of the frame, the file number or account) and presses OK.
#include "cli/ReportCommands.h"
#include "reports/processing/FrmLedger.h"
#include "reports/processing/FrmTransaction_day.h"
#include "reports/processing/Frmrecdrpt.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::processing::ctl;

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
