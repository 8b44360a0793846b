#pragma once
// The processing reports without their windows: each runs its statement and writes its report
// file into the program folder from the streamed rows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "reports/engine/ReportLayout.h"
#include "reports/processing/ProcessingReports.h"

namespace tavrine::reports::processing {

// A window's ordering choice: the statement's order-by columns and the words the title uses.
struct Ordering {
    std::string columns;
    std::string words;
};

using Folder = std::filesystem::path;

// `byOffice` repeats the title and headings before the first line of each further office.
WrittenReport writeProcessedReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order,
                                   bool byOffice);
WrittenReport writePendingStatusReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order);
WrittenReport writePendingFtosReport(app::StatementRunner& sql, const Folder& folder, Day day, const Ordering& order);
WrittenReport writeTtumSummaryReport(app::StatementRunner& sql, const Folder& folder, Day day);

enum class LedgerFilter { Reference, Account };
WrittenReport writeLedgerReport(app::StatementRunner& sql, const Folder& folder, Day day, LedgerFilter filter,
                                std::string_view typed);

// The upload file numbers of the lines processed within `range`, ascending (files without a
// number are left out: "All" covers them).
std::vector<std::string> transactionFileNumbers(app::StatementRunner& sql, TransactionKind kind, const StampRange& range);
WrittenReport writeTransactionReport(app::StatementRunner& sql, const Folder& folder, TransactionKind kind,
                                     const StampRange& range, const TransactionTitles& titles,
                                     const std::optional<std::string>& fileNumber = std::nullopt);

// The received-data report: one section per FTO with lines in mapped offices. The file is
// written also when there is no such FTO, so the viewer never shows an earlier run's report.
std::filesystem::path writeReceivedReport(app::StatementRunner& sql, const Folder& folder);

}  // namespace tavrine::reports::processing
