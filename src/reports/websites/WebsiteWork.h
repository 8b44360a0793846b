#pragma once
// The website comparison without its window: each import replaces its table in one
// transaction, and the report compares both lists with the FTOs the office has received.
#include <chrono>
#include <filesystem>
#include <string>

#include "app/shell/StatementRunner.h"

namespace tavrine::reports::websites {

inline constexpr const char* kComparisonFile = "notreczalkolva.txt";

inline const std::string kSelectFile = "Please select the Excel file...       ";
inline const std::string kWrongExtension = "Please select Excel file...       ";
inline const std::string kZalImported = "zAL data imported Successfully.....";
inline const std::string kKolvaImported = "Kolva  data imported Successfully.....";
inline const std::string kNoKolvaData = "Kolva data not available.....";
inline const std::string kOldReport =
    "You are seeing Old report. For latest report download related data from zAL and KOLVA.....";

// Reads and checks the whole list, then replaces the table's rows; returns the rows imported.
// Throws ListRefused (nothing changed) for a list it cannot take.
std::size_t importZalList(app::StatementRunner& sql, const std::filesystem::path& csv);
std::size_t importKolvaList(app::StatementRunner& sql, const std::filesystem::path& workbook);

// Writes the three sections (each only when it has rows) into `folder`; returns the file's path.
std::filesystem::path writeComparisonReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                            std::chrono::year_month_day today);

}  // namespace tavrine::reports::websites
