#pragma once
// The office and account reports as data: file names, heading blocks, columns and closing lines.
#include <string>
#include <string_view>

#include "reports/engine/ReportLayout.h"
#include "reports/office/OfficeStatements.h"

namespace tavrine::reports::office {

inline constexpr const char* kBranchDetailFile = "bodetailed.txt";
inline constexpr const char* kBranchSummaryFile = "bosummary.txt";
inline constexpr const char* kNicCompareFile = "local_nic_compare.txt";
inline constexpr const char* kAccountSummaryFile = "accountsummary.txt";
inline constexpr const char* kAccountDetailFile = "accountdetailed.txt";

// The processed lines of one branch office on a day, and the day's total per branch office.
ReportLayout processedBranchLayout(std::string_view branch, Day day);
ReportLayout processedTotalsLayout(Day day);
// The scheme credits of one branch office's accounts in the ledger, and the totals per office.
ReportLayout ledgerBranchLayout(std::string_view branch, Day day);
ReportLayout ledgerTotalsLayout(Day day);

ReportLayout nicCompareLayout(Day day);

ReportLayout accountSummaryLayout(int year);
ReportLayout accountDetailLayout(int year);

}  // namespace tavrine::reports::office
