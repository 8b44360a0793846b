#pragma once
// The office and account reports without their windows: the lists the windows offer, and each
// report written into the program folder from its streamed rows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/Messages.h"
#include "app/shell/StatementRunner.h"
#include "reports/engine/ReportLayout.h"
#include "reports/office/OfficeReports.h"

namespace tavrine::reports::office {

using Folder = std::filesystem::path;


inline const std::string kRestoreNic = "Kindly restore the database shared by NIC in the name 'Kolva_NIC' and then retry...";
inline const std::string kNoNicTables = "No tables found to extract...";
inline const std::string kBlankBranch = "BO Name should not be blank...";
inline const std::string kBlankYear = "Year cannot be be blank...";
inline const std::string kNoToYear = "To Period should not be blank kindly use enter key...";
inline const std::string kNoYearData = "No data avaialble for this finacial year...";
inline const std::string kChooseTable = "Choose a table of the NIC database from the list.";
inline const std::string kYearNotNumber = "The year must be a number such as 2014.";

// The trimmed first column of every row.
std::vector<std::string> firstColumn(app::StatementRunner& sql, std::string statement);

WrittenReport writeProcessedBranchReport(app::StatementRunner& sql, const Folder& folder, Day day, std::string_view branch);
WrittenReport writeProcessedTotalsReport(app::StatementRunner& sql, const Folder& folder, Day day);

// Whether the office running the system is a head office (its category, read by name, is "H").
bool runByHeadOffice(app::StatementRunner& sql);
// The ledger reports write nothing when there is no row.
std::optional<WrittenReport> writeLedgerBranchReport(app::StatementRunner& sql, const Folder& folder, Day day,
                                                     bool headOffice, std::string_view branch);
std::optional<WrittenReport> writeLedgerTotalsReport(app::StatementRunner& sql, const Folder& folder, Day day,
                                                     bool headOffice);

bool nicDatabaseRestored(app::StatementRunner& sql);
// Nothing is written when neither side has an office.
std::optional<WrittenReport> writeNicReport(app::StatementRunner& sql, const Folder& folder, Day day, std::string_view table);

enum class AccountReport { Summary, Detail };
// Nothing is written when the year has no processed line.
std::optional<WrittenReport> writeAccountReport(app::StatementRunner& sql, const Folder& folder, AccountReport kind, int year);

}  // namespace tavrine::reports::office
