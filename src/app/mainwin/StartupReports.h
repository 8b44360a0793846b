#pragma once
// The reports the main window writes while it opens, in the program folder.
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::app {

inline constexpr const char* kWrongImportReport = "wrong_import_of_Old_ac_mapping.txt";
inline constexpr const char* kPendingInBridgeReport = "Processpending_in_Bridge_tool.txt";
inline constexpr const char* kPendingInPostReport = "Pending_Dorvanipost.txt";

// SOL IDs whose account map was imported with its columns shifted.
std::filesystem::path writeWrongImportReport(const std::filesystem::path& programFolder,
                                             const std::vector<std::string>& solIds);

// FTOs still pending, from rows of (tdate as dd/mm/yyyy text, FTONumber, AmountRecd).
std::filesystem::path writePendingInBridgeReport(const std::filesystem::path& programFolder, const Rows& ftos);
std::filesystem::path writePendingInPostReport(const std::filesystem::path& programFolder, const Rows& ftos);

}  // namespace tavrine::app
