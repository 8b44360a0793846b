#pragma once
// The exception reports as data: file names, heading blocks, columns and closing lines.
#include <string>
#include <string_view>
#include <vector>

#include "reports/engine/ReportLayout.h"
#include "reports/exceptions/ExceptionStatements.h"

namespace tavrine::reports::exceptions {

inline constexpr const char* kDuplicatePaymentFile = "DuplicatePayment.txt";
inline constexpr const char* kDoubleFtoFile = "DoubleFTORecd.txt";
inline constexpr const char* kProcessedFtosFile = "Processed.txt";
inline constexpr const char* kRegeneratedFile = "RegeneratedFTOs.txt";
inline constexpr const char* kPfmsFile = "PFMS_details.txt";
inline constexpr const char* kIncompleteFile = "Incomplete.txt";
inline constexpr const char* kStampDiscrepancyFile = "Nottransmite.txt";
inline constexpr const char* kJunkFile = "Junk_ac.txt";
inline constexpr const char* kOfficeMissingFile = "Diff_pocodewise.txt";
inline constexpr const char* kFtoMissingFile = "Diff_FTOwise.txt";

ReportLayout duplicatePaymentLayout(Day today, std::string_view orderWords);
ReportLayout doubleFtoLayout(std::string_view ftoNumber);
ReportLayout processedFtosLayout(Day from, Day to, std::string_view orderWords);
ReportLayout regeneratedLayout(Day on);
ReportLayout pfmsLayout(Day from, Day to, std::string_view orderWords);
ReportLayout incompleteLayout(Day on, std::string_view orderWords);
ReportLayout junkLayout(Day on);

// The missing-postings sections: an office's (officewise) and an FTO's (FTO-wise, each line
// led by its office's name), and the count and sum closing a section.
std::vector<std::string> officeMissingHeading(std::string_view database, Day on);
std::vector<Column> officeMissingColumns();
std::vector<std::string> ftoMissingHeading(std::string_view ftoNumber, Day on);
std::vector<Column> ftoMissingColumns(std::string_view officeName);
std::vector<std::string> missingClosing(std::size_t width, std::size_t count, const AmountTotal& sum);

}  // namespace tavrine::reports::exceptions
