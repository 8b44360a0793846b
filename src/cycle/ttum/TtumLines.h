#pragma once
// One TTUM file from the rows of a lines statement whose columns are, in order: core-banking
// account, currency, SOL ID, flag, amount, narration source (old account "-" reference).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "cycle/ttum/TtumFile.h"
#include "sql/Connection.h"

namespace tavrine::cycle::ttum {

// Writes the file (an empty file when there are no rows) under its temporary name into `set`;
// returns the name it will have.
std::filesystem::path writeTtumFile(const std::filesystem::path& folder, std::string_view headOfficeSolId,
                                    std::int64_t fileNumber, std::chrono::year_month_day extractionDate,
                                    sql::ResultSet& lines, TtumFileSet& set, std::string_view timeStamp = {});

}  // namespace tavrine::cycle::ttum
