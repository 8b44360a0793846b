#pragma once
// Where a processing day stands, from the work database and the TTUM files on disk, so that a
// whole day run again after a stop goes on from there instead of starting over.
#include <chrono>
#include <filesystem>
#include <string>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::dayrun {

enum class DayStage {
    Start,      // nothing staged and nothing processed today: the day begins with the extraction
    Extracted,  // lines staged, some without a file number: the split comes next
    Split,      // every staged line numbered, the date's TTUM files not written
    Generated,  // the TTUM files written (or the update half done): rejections, regeneration, update
    Updated,    // processed today: only the transaction identifiers are left
};

struct DayStanding {
    DayStage stage = DayStage::Start;
    std::string extractionDate;  // dd/mm/yyyy of the staged lines; empty when none
};

DayStanding whereTheDayStands(app::StatementRunner& sql, const std::filesystem::path& programFolder,
                              std::chrono::year_month_day today);

// What the stage means, for the skipped steps' notes.
std::string describe(const DayStanding& standing);

}  // namespace tavrine::cycle::dayrun
