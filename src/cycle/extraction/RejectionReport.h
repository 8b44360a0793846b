#pragma once
// The rejection report "invalid_ac_no_<ddmmyyyyhhmm>.txt" of the extraction and the account
// status windows: a closed-account section (lines whose mapping was deleted) and an
// invalid-account section, each written only when its statement returns rows.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::extraction {

// "<prefix><ddmmyyyyhhmm>.txt" on the local clock.
std::string stampedReportName(std::string_view prefix, std::chrono::system_clock::time_point now);

// Which window's invalid-account section: the account status window adds the line's remark.
enum class InvalidSection { Extraction, Correction };

std::string closedAccounts(std::string_view today);
// Today's invalid lines with their payment line (in old-account order when `ordered`).
std::string invalidAccounts(std::string_view today, InvalidSection section, bool ordered = true);

struct RejectionReportFile {
    std::filesystem::path path;
    bool invalidSection = false;  // the invalid-account section was written
};

// Writes the report for the lines rejected on the local day of `now`; none when neither section
// has rows.
std::optional<RejectionReportFile> writeRejectionReport(app::StatementRunner& sql, const std::filesystem::path& folder,
                                                          std::chrono::system_clock::time_point now,
                                                          InvalidSection section);

}  // namespace tavrine::cycle::extraction
