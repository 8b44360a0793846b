#pragma once
// The extraction's listings: held-up FTOs and duplicate reference numbers.
#include <chrono>
#include <filesystem>

#include "sql/Connection.h"

namespace tavrine::cycle::extraction {

// "heldup_FTOs<ddmmyyyyhhmm>.txt", one FTO number a line.
std::filesystem::path writeHeldUpReport(const std::filesystem::path& folder, std::chrono::system_clock::time_point now,
                                        sql::ResultSet& ftoNumbers);
// "Duplicate_ref<ddmmyyyyhhmm>.txt", one reference number a line.
std::filesystem::path writeDuplicateReport(const std::filesystem::path& folder,
                                           std::chrono::system_clock::time_point now, sql::ResultSet& references);

}  // namespace tavrine::cycle::extraction
