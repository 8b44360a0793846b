// The exception reports of `tavrine-bridge report NAME`: each fills its window's inputs as a
// person does (the period, the option of the frame, the FTO number) and presses OK.
#include <iostream>
#include <utility>
#include <vector>

#include "cli/ReportCommands.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::cli {
namespace {

namespace ctl = reports::exceptions::ctl;

using Choices = std::vector<std::pair<std::string, const char*>>;

bool refuse(const std::string& text) {
    std::cerr << "tavrine-bridge report: " << text << "\n";
    return false;
}

bool fillDay(forms::Form& window, const char* picker, const std::string& typed, const char* option) {
    if (typed.empty()) return true;
    const auto day = parseDayFirst(typed);
    if (!day) return refuse(std::string(option) + " must be a date dd/mm/yyyy, not '" + typed + "'");
    return window.setDate(picker, *day) || refuse(std::string(option) + " cannot be changed in this window");
}

bool choose(forms::Form& window, const std::string& typed, const Choices& words) {
    if (typed.empty()) return true;
    const std::string wanted = upperAscii(trimmed(typed));
    std::string known;
    for (const auto& [word, option] : words) {
        if (upperAscii(word) == wanted) return window.click(option);
        known += (known.empty() ? "" : ", ") + word;
    }
    return refuse("--order must be one of " + known + ", not '" + typed + "'");
}

int ok(forms::Form& window, HeadlessProgram& program) {
    program.session().currentReport.clear();
    window.click(ctl::kOk);
    return program.session().currentReport.empty() ? kExitRefused : kExitOk;
}

const Choices kReceivedOrder{{"received", ctl::kOption1}, {"fto", ctl::kOption2}, {"processed", ctl::kOption3}};

int period(forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
    if (!fillDay(window, ctl::kFrom, in.from, "--from") || !fillDay(window, ctl::kTo, in.to, "--to") ||
        !choose(window, in.order, kReceivedOrder))
        return kExitUsage;
    return ok(window, program);
}

RegisterReport doublePayment{{"double-payment", "DoubleFTO", "--order account|reference|fto",
                              [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                  const Choices words{{"account", ctl::kOption1},
                                                      {"reference", ctl::kOption2},
                                                      {"fto", ctl::kOption3}};
                                  if (!choose(window, in.order, words)) return kExitUsage;
                                  return ok(window, program);
                              }}};

RegisterReport doubleFto{{"double-fto", "DoubleRecd", "--fto NUMBER",
                          [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                              if (!in.fto.empty()) window.edit(ctl::kFtoNumber, in.fto);
                              window.pressEnter(ctl::kFtoNumber);
                              return ok(window, program);
                          }}};

RegisterReport fullyProcessed{{"fully-processed", "FProcessed", "--from --to --order received|fto|processed", period}};

RegisterReport pfms{{"pfms-ftos", "PFMS_fto", "--from --to --order received|fto|processed", period}};

RegisterReport regenerated{{"regenerated-ftos", "Regen_FTO", "",
                            [](forms::Form& window, HeadlessProgram& program, const ReportInputs&) {
                                return ok(window, program);
                            }}};

RegisterReport incomplete{{"incomplete", "IProcessed", "--order received|fto|processed",
                           [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                               if (!choose(window, in.order, kReceivedOrder)) return kExitUsage;
                               return ok(window, program);
                           }}};

RegisterReport missingPostings{{"missing-postings", "Miss", "--date --order office|fto",
                                [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                    const Choices words{{"office", ctl::kOption1}, {"fto", ctl::kOption2}};
                                    if (!fillDay(window, ctl::kFrom, in.date, "--date") ||
                                        !choose(window, in.order, words))
                                        return kExitUsage;
                                    return ok(window, program);
                                }}};

// The window replaces the junk account numbers once its report is shown, so the command runs it
// only when asked to, and asks first.
const std::string kRepairQuestion =
    "After the report, the junk account numbers of the open lines become 123456789 and those lines are "
    "restamped. Go on?";

RegisterReport junkAccounts{{"junk-accounts", "FTOJunk", "--date --repair",
                             [](forms::Form& window, HeadlessProgram& program, const ReportInputs& in) {
                                 if (!in.repair) {
                                     refuse("junk-accounts replaces the junk account numbers after its report; give "
                                            "--repair to run it");
                                     return kExitUsage;
                                 }
                                 if (!fillDay(window, ctl::kFrom, in.date, "--date")) return kExitUsage;
                                 if (program.dialogs().ask(kRepairQuestion, "Message") != forms::Answer::Yes)
                                     return kExitRefused;
                                 const int status = ok(window, program);
                                 return window.closed() ? status : kExitRefused;  // the repair failed
                             }}};

}  // namespace
}  // namespace tavrine::cli
