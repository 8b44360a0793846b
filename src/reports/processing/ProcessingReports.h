#pragma once
// The processing reports as data: file names, heading blocks, columns and closing lines.
#include <string>
#include <string_view>
#include <vector>

#include "reports/engine/ReportLayout.h"
#include "reports/processing/ProcessingStatements.h"

namespace tavrine::reports::processing {

inline constexpr const char* kProcessedFile = "Tav_processed.txt";
inline constexpr const char* kPendingStatusFile = "Tav_unprocessed.txt";
inline constexpr const char* kPendingFtosFile = "Unprocessed.txt";
inline constexpr const char* kTtumSummaryFile = "Summary_ttum_day.txt";
inline constexpr const char* kLedgerFile = "Ledger_beneficiary.txt";
inline constexpr const char* kReceivedFile = "kolvaupdate.txt";

// The file of a transaction report kind (the day and the period window write the same files).
const char* transactionFile(TransactionKind kind);

// The processed lines of a day; `orderWords` name the ordering in the title line.
ReportLayout processedLayout(Day day, std::string_view orderWords);
// What goes before the first line of each further office when the report breaks by office.
std::vector<std::string> officeBreak(Day day, std::string_view orderWords);

ReportLayout pendingStatusLayout(Day day, std::string_view orderWords);
ReportLayout pendingFtosLayout(Day day, std::string_view orderWords);
ReportLayout ttumSummaryLayout(Day day);
ReportLayout ledgerLayout(Day day, std::string_view filterWords);

// The title of a transaction report, and the one its repeated heading blocks carry.
struct TransactionTitles {
    std::string first;
    std::string repeated;
};
TransactionTitles dayTitles(TransactionKind kind, Day day);
TransactionTitles periodTitles(TransactionKind kind, Day from, Day to);
ReportLayout transactionLayout(TransactionKind kind, const TransactionTitles& titles);

// One section of the received-data report: the lines of one FTO in mapped offices.
std::vector<std::string> receivedHeading();
std::vector<Column> receivedColumns();
std::vector<std::string> receivedClosing(const ReportTotals& totals);

}  // namespace tavrine::reports::processing
