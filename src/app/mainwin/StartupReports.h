#pragma once
// The reports the main window writes while it opens, in the program folder.
#include "reports/engine/ReportLayout.h"

namespace tavrine::app {

inline constexpr const char* kWrongImportReport = "wrong_import_of_Old_ac_mapping.txt";
inline constexpr const char* kPendingInBridgeReport = "Processpending_in_Bridge_tool.txt";
inline constexpr const char* kPendingInPostReport = "Pending_Dorvanipost.txt";

// SOL IDs whose account map was imported with its columns shifted, from rows of dv_account_number.
reports::ReportLayout wrongImportReport();

// FTOs still pending, from rows of (tdate as dd/mm/yyyy text, FTONumber, AmountRecd).
reports::ReportLayout pendingInBridgeReport();
reports::ReportLayout pendingInPostReport();

}  // namespace tavrine::app
