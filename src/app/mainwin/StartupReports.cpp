/*
 * Builds the layouts of the three text reports written at start-up. The two pending reports share
 * one layout, with the same heading rule and the same three columns, and differ only in file name
 * and title.
 */
#include "app/mainwin/StartupReports.h"

#include "reports/engine/ReportFields.h"

namespace tavrine::app {

namespace {

using reports::ValueForm;

// Width of the dash rules above and below the column heading of both pending reports.
constexpr std::size_t kPendingRuleWidth = 81;

// The columns read tdate, FTONumber and AmountRecd by name, so both pending queries must return
// those column names.
reports::ReportLayout pendingReport(const char* fileName, std::string title) {
    return {
        .fileName = fileName,
        .heading = {"", std::move(title), reports::dashRule(kPendingRuleWidth),
                    " Transdate |   FTO Number                                              | Amount |",
                    reports::dashRule(kPendingRuleWidth)},
        .columns = {reports::L("tdate", 13), reports::L("FTONumber", 70),
                    reports::R("AmountRecd", 12, ValueForm::Amount)},
    };
}

}  // namespace

reports::ReportLayout wrongImportReport() {
    return {
        .fileName = kWrongImportReport,
        .heading = {"", "Wrong import done for this SOLIDs ", "-------------", " SOLID", "-------------"},
        .columns = {reports::L("dv_account_number", 0, ValueForm::Trimmed)},
    };
}

reports::ReportLayout pendingInBridgeReport() {
    return pendingReport(kPendingInBridgeReport, "FTOs pending for  processing  in Tavrine Bridge Tool");
}

reports::ReportLayout pendingInPostReport() {
    return pendingReport(kPendingInPostReport,
                         "FTOs processed in Tavrine Bridge but still pending for processing in Dorvanipost ");
}

}  // namespace tavrine::app
