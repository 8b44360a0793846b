#include "app/mainwin/StartupReports.h"

#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportValues.h"
#include "reports/engine/ReportWriter.h"

namespace tavrine::app {

namespace {

constexpr std::size_t kPendingRuleWidth = 81;

std::filesystem::path writePendingReport(const std::filesystem::path& programFolder, const char* fileName,
                                         const std::string& title, const Rows& ftos) {
    reports::ReportWriter report(programFolder, fileName);
    report.setHeading({"", title, reports::dashRule(kPendingRuleWidth),
                       " Transdate |   FTO Number                                              | Amount |",
                       reports::dashRule(kPendingRuleWidth)});
    const auto date = ftos.column("tdate");
    const auto number = ftos.column("FTONumber");
    const auto amount = ftos.column("AmountRecd");
    for (const auto& row : ftos.rows) {
        report.dataLine(reports::fieldL(row[date].toText(), 13) + reports::fieldL(row[number].toText(), 70) +
                        reports::fieldR(reports::formatAmount(row[amount], reports::AmountForm::NoLeadingZero), 12));
    }
    return report.close();
}

}  // namespace

std::filesystem::path writeWrongImportReport(const std::filesystem::path& programFolder,
                                             const std::vector<std::string>& solIds) {
    reports::ReportWriter report(programFolder, kWrongImportReport);
    report.setHeading({"", "Wrong import done for this SOLIDs ", "-------------", " SOLID", "-------------"});
    for (const auto& solId : solIds) report.dataLine(reports::trimmed(solId));
    return report.close();
}

std::filesystem::path writePendingInBridgeReport(const std::filesystem::path& programFolder, const Rows& ftos) {
    return writePendingReport(programFolder, kPendingInBridgeReport,
                              "FTOs pending for  processing  in Tavrine Bridge Tool", ftos);
}

std::filesystem::path writePendingInPostReport(const std::filesystem::path& programFolder, const Rows& ftos) {
    return writePendingReport(programFolder, kPendingInPostReport,
                              "FTOs processed in Tavrine Bridge but still pending for processing in Dorvanipost ",
                              ftos);
}

}  // namespace tavrine::app
