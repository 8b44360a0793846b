#include "cycle/extraction/ExtractionReports.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "reports/engine/ReportFields.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportWriter.h"

namespace tavrine::cycle::extraction {
namespace {

constexpr std::size_t kRuleWidth = 49;

// A heading block over the first column of each row, trimmed.
reports::ReportLayout listing(std::string fileName, std::string title, std::string columnHeading) {
    reports::Column value;
    value.compute = [](const sql::ResultSet& row) { return trimmed(row.at(0).toText()); };
    return reports::ReportLayout{
        .fileName = std::move(fileName),
        .heading = {"", std::move(title), reports::dashRule(kRuleWidth), std::move(columnHeading),
                    reports::dashRule(kRuleWidth)},
        .columns = {value},
    };
}

}  // namespace

std::filesystem::path writeHeldUpReport(const std::filesystem::path& folder, std::chrono::system_clock::time_point now,
                                        sql::ResultSet& ftoNumbers) {
    const auto layout = listing(reports::stampedReportName("heldup_FTOs", now),
                                "FTO held up due to some problem as on " + dayFirst(localDate(now)),
                                " FTO Number     ");
    return reports::writeReport(folder, layout, ftoNumbers).path;
}

std::filesystem::path writeDuplicateReport(const std::filesystem::path& folder,
                                           std::chrono::system_clock::time_point now, sql::ResultSet& references) {
    const auto layout = listing(reports::stampedReportName("Duplicate_ref", now),
                                "FTOs received with duplicate reference number", " Reference No. ");
    return reports::writeReport(folder, layout, references).path;
}

}  // namespace tavrine::cycle::extraction
