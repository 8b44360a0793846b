#pragma once
// The statements of the office and account reports. Every typed or chosen value is quoted here;
// a table name of the NIC database is bracketed.
#include <chrono>
#include <string>
#include <string_view>

namespace tavrine::reports::office {

using Day = std::chrono::year_month_day;

// Branch offices and their processed lines of a day, from the work database.
std::string processedBranches(Day day);
std::string processedBranchLines(Day day, std::string_view branch);
std::string processedBranchTotals(Day day);

// The category of the office running the system.
std::string officeCategory();
// Scheme credits of a day in the savings system's ledger; a head office's are 'KOLVS - Credit'
// deposits, a sub office's 'KOLVS - Credit Part2' with its own office code taken out.
std::string ledgerBranches(Day day, bool headOffice);
std::string ledgerBranchLines(Day day, bool headOffice, std::string_view branch);
std::string ledgerBranchTotals(Day day, bool headOffice);

// The restored NIC database, its tables, and the accounts paid per office against one table.
std::string nicDatabase();
std::string nicTables();
// [name] with "]" doubled, so that the name can only ever name a table.
std::string bracketed(std::string_view name);
std::string nicComparison(std::string_view table);

// The financial year starting on 1 April of `year`: accounts paid per office, and per account.
std::string accountSummary(int year);
std::string accountDetail(int year);

}  // namespace tavrine::reports::office
