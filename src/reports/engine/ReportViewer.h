#pragma once
// The report viewer window `imtview`: the report as plain text, Back, and Print once per opening.
#include <filesystem>
#include <string_view>

#include "forms/Form.h"

namespace tavrine::reports {

inline constexpr std::string_view kViewerCaption = " SB Report View........";
inline constexpr std::string_view kPrintedMessage = "The report was sent to the printer.";

class ReportViewer : public forms::Form {
public:
    // Loads `report` when the window loads; printing works in `programFolder` (see Printing.h).
    // A report that cannot be read is reported in a message and the window closes again.
    ReportViewer(std::filesystem::path report, std::filesystem::path programFolder, forms::Dialogs& dialogs);

    const std::filesystem::path& report() const { return report_; }

private:
    void loadReport();
    void print();

    std::filesystem::path report_;
    std::filesystem::path programFolder_;
};

// Shows `report` in the viewer, modally through `dialogs`.
void showReportViewer(const std::filesystem::path& report, const std::filesystem::path& programFolder,
                      forms::Dialogs& dialogs);

}  // namespace tavrine::reports
