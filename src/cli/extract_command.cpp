// tavrine-bridge extract: opens "Extact CBS Data" and presses Exract, as a person does; the
// redo question is answered by --answer/--yes/--no.
#include "cli/CycleCommands.h"
#include "cycle/extraction/FrmWrongcode.h"

namespace tavrine::cli {
namespace {

int runExtract(const CycleOptions& options) {
    // The "Ecbsdata" window is run with its progress control. Only ExtractionEnd::Extracted counts
    // as success; every other ending is refused. The last argument is the text runCycleWindow
    // receives for the case where an earlier extraction today blocks a new one.
    return runCycleWindow<cycle::FrmWrongcode>("extract", options, "Ecbsdata", cycle::extraction::ctl::kProgress,
                                               [](cycle::FrmWrongcode& window) {
                                                   // The outcome is read only after the click, from the
                                                   // window's own record of how the extraction ended.
                                                   window.click(cycle::extraction::ctl::kExtract);
                                                   return window.outcome() == cycle::extraction::ExtractionEnd::Extracted
                                                              ? kExitOk
                                                              : kExitRefused;
                                               },
                                               "FTOs dated by an earlier extraction today already have lines in upload "
                                               "files or processed, so nothing was extracted (Tools -> Improper "
                                               "Processing repairs such FTOs)");
}

RegisterCommand reg{optionsCommand("extract",
                                   "extracts the day's FTOs from the master tray into the staging table (Extact CBS Data)",
                                   runExtract)};

}  // namespace
}  // namespace tavrine::cli
