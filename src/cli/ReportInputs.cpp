/*
 * Helpers the report entries use to fill a window's inputs and press OK. Each check returns false
 * after printing its complaint on standard error, and pressOk turns the window's result into an
 * exit status.
 */
#include <iostream>

#include "cli/ReportCommands.h"
#include "common/Dates.h"
#include "common/Text.h"

namespace tavrine::cli {

bool usage(const std::string& text) {
    std::cerr << "tavrine-bridge report: " << text << "\n";
    return false;
}

bool setDay(forms::Form& window, const char* picker, const std::string& typed, const char* option) {
    if (typed.empty()) return true;
    const auto day = parseDayFirst(typed);
    if (!day) return usage(std::string(option) + " must be a date dd/mm/yyyy, not '" + typed + "'");
    // A window that refuses the date picker yields the usage message and false, because usage
    // always returns false.
    return window.setDate(picker, *day) || usage(std::string(option) + " cannot be changed in this window");
}

bool chooseOrder(forms::Form& window, const std::string& typed, const OrderWords& words, const char* fallback) {
    // Without --order, the fallback is clicked only when one is given; with no fallback the
    // window's own choice stands and the call succeeds.
    if (typed.empty()) return fallback == nullptr || window.click(fallback);
    // Words are matched without regard to case after trimming, so " date " matches an entry
    // "Date".
    const std::string wanted = upperAscii(trimmed(typed));
    std::string known;
    for (const auto& [word, option] : words) {
        if (upperAscii(word) == wanted) return window.click(option);
        // The list of known words is built during the same pass and is used only when no word
        // matches.
        known += (known.empty() ? "" : ", ") + word;
    }
    return usage("--order must be one of " + known + ", not '" + typed + "'");
}

int pressOk(forms::Form& window, HeadlessProgram& program, const char* ok) {
    // Clearing the report path first keeps an earlier report from counting; OK succeeds only when
    // the click records a new path.
    program.session().currentReport.clear();
    window.click(ok);
    return program.session().currentReport.empty() ? kExitRefused : kExitOk;
}

}  // namespace tavrine::cli
