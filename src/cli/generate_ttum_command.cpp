// tavrine-bridge generate-ttum [--date dd/mm/yyyy]: opens "Generate TTUM File", picks the
// extraction date (the first one offered by default), presses Enter and Generate; prints the
// path of each TTUM file written.
#include <algorithm>

#include "cli/DayEndCommands.h"
#include "cycle/ttum/FrmGenerate.h"

namespace tavrine::cli {
namespace {

// --date is checked only as a day-first date; whether the window offers that date is checked once
// the window is open.
struct GenerateTtumOptions {
    CycleOptions cycle;
    std::string date;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--date", date, "the extraction date (default: the first date offered)")
            ->check(dayFirstDate());
    }
};

int runGenerateTtum(const GenerateTtumOptions& options) {
    using namespace cycle::ttum::ctl;
    return runCycleWindow<cycle::FrmGenerate>(
        "generate-ttum", options.cycle, "TTUMFILE", kProgress, [&](cycle::FrmGenerate& window) {
            // Refused when the date list cannot be used, before any date is chosen.
            if (!window.usable(window.control(kDate))) return kExitRefused;
            if (!options.date.empty()) {
                const auto& items = window.control(kDate).items;
                // This is an exact text match against the listed items, so a date padded
                // differently from the item is reported as having no eligible lines.
                if (std::find(items.begin(), items.end(), options.date) == items.end()) {
                    std::cerr << "tavrine-bridge generate-ttum: no eligible lines extracted on " << options.date << "\n";
                    return kExitRefused;
                }
                // Without --date the window's own selection stays, the first date offered.
                window.select(kDate, options.date);
            }
            // Enter on the date comes before Generate, in the order a person follows.
            window.pressEnter(kDate);
            if (!window.click(kGenerate)) return kExitRefused;
            for (const auto& file : window.written()) std::cout << file.string() << "\n";
            // Each written path is printed, and a successful click that wrote no file is still
            // refused.
            return window.written().empty() ? kExitRefused : kExitOk;
        });
}

RegisterCommand reg{optionsCommand("generate-ttum",
                                   "writes the TTUM upload files of an extraction date (Generate TTUM File)",
                                   runGenerateTtum)};

}  // namespace
}  // namespace tavrine::cli
