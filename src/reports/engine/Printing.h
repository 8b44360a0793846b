#pragma once
// Printing a report: the report is copied to a spool file in the program folder and the
// site's print script, also in the program folder, is run on it.
//
// The script is run as `/bin/sh print-report.sh <spool file>` from the program folder, with
// no terminal and its standard output discarded; the program waits for it, and an exit status
// other than 0 is a failure told with the first line of its error output. What it does (lp, a
// network printer, a PDF) is the site's choice; the demo world installs one that prints with lp.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tavrine::reports {

inline constexpr std::string_view kSpoolFileName = "sb.txt";
inline constexpr std::string_view kPrintScriptName = "print-report.sh";

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Copies `report` byte for byte to the spool file (replacing it) and runs the print script.
// Throws PrintError when the report cannot be copied, or when the script is missing, cannot be
// started or fails (its exit status and first error line); in the latter cases the spool copy
// has already been written.
void printReport(const std::filesystem::path& report, const std::filesystem::path& programFolder);

// Writes a print script that sends the spool file to the default printer with `lp`, as the demo
// world and a fresh site use; an existing script is left alone. Returns its path.
std::filesystem::path installLpPrintScript(const std::filesystem::path& programFolder);

}  // namespace tavrine::reports
