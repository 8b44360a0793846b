#pragma once
// The statements of the processing reports. Every value spliced in is quoted here; orderings
// are the windows' own fixed column lists.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "reports/processing/DayRange.h"

namespace tavrine::reports::processing {

using Day = std::chrono::year_month_day;

// Processed and rejected lines whose processing date is `day`.
std::string processedLines(Day day, std::string_view orderBy);
// Staged lines prepared up to `day`.
std::string pendingLines(Day day, std::string_view orderBy);
// FTOs received, in either tray, and not yet processed.
std::string pendingFtos(std::string_view orderBy);
// Processed and rejected counts and sums per upload file prepared on `day`.
std::string ttumSummary(Day day);
// Lines of one beneficiary account, and of reference numbers beginning with `reference`.
std::string ledgerByAccount(std::string_view account);
std::string ledgerByReference(std::string_view reference);

// The report kinds of the transaction windows, by their status letter.
enum class TransactionKind { Processed, Rejected, Both };

// Transaction detail of the lines processed within `range`; `fileNumber` (digits only) limits
// it to one upload file.
std::string transactionDetail(TransactionKind kind, const StampRange& range,
                              const std::optional<std::string>& fileNumber = std::nullopt);
// The upload files of the lines processed within `range`.
std::string transactionFiles(TransactionKind kind, const StampRange& range);

// FTOs not yet taken up with untouched lines of offices that have a SOL ID.
std::string receivedFtos();
// The lines of one such FTO in mapped offices.
std::string receivedLines(std::string_view msgSerial);

}  // namespace tavrine::reports::processing
