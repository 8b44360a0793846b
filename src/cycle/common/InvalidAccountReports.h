#pragma once
// The report "invalid_ac_no_<ddmmyyyyhhmm>.txt" of the lines rejected today: a closed-account
// section (lines whose mapping was deleted) and an invalid-account section, each written only
// when its statement returns rows.
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/shell/StatementRunner.h"
#include "cycle/common/InvalidAccountStatements.h"

namespace tavrine::cycle {

struct InvalidAccountReport {
    std::filesystem::path path;
    bool invalidSection = false;  // the invalid-account section was written
};

// Writes the report for the lines rejected on the local day of `now`; none when neither section
// has rows. With the remarks, the invalid-account section also names bad SOL IDs.
std::optional<InvalidAccountReport> writeInvalidAccountReport(app::StatementRunner& sql,
                                                              const std::filesystem::path& folder,
                                                              std::chrono::system_clock::time_point now,
                                                              InvalidAccountColumns columns);

}  // namespace tavrine::cycle
