#pragma once
// Writes "ftostatus.txt" for one search value: the FTO headers found, then every payment line of
// those FTOs, streamed from the server a row at a time.
#include <chrono>
#include <filesystem>
#include <string_view>

#include "app/shell/StatementRunner.h"
#include "reports/ftostatus/FtoStatusReports.h"

namespace tavrine::reports::ftostatus {

// `value` is the trimmed search value. An FTO number that finds no FTO gives an empty report.
std::filesystem::path writeFtoStatusReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                           const FtoStatusLayout& layout, std::string_view value,
                                           std::chrono::year_month_day today);

}  // namespace tavrine::reports::ftostatus
