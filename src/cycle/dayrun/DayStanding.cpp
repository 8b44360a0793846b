#include "cycle/dayrun/DayStanding.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/dayrun/DayStatements.h"
#include "cycle/ttum/GenerateStatements.h"
#include "cycle/ttum/TtumFile.h"

namespace tavrine::cycle::dayrun {
namespace {

// "ddmmyyyy" of the file name's stamp as a date (the extraction date, or the day of regeneration).
std::optional<std::chrono::year_month_day> stampDay(const std::string& fileName) {
    const auto last = fileName.rfind('_');
    if (last == std::string::npos || fileName.size() < last + 9) return std::nullopt;
    const std::string digits = fileName.substr(last + 1, 8);
    return parseDayFirst(digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4));
}

// A TTUM file of the head office made on or after the extraction date.
bool filesWritten(app::StatementRunner& sql, const std::filesystem::path& folder, std::chrono::year_month_day extracted) {
    const std::string headOffice = trimmed(sql.scalar(ttum::headOfficeSolId()).toText());
    if (headOffice.empty()) return false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !ttum::isTtumFileName(name, headOffice)) continue;
        const auto day = stampDay(name);
        if (day && std::chrono::sys_days{*day} >= std::chrono::sys_days{extracted}) return true;
    }
    return false;
}

}  // namespace

DayStanding whereTheDayStands(app::StatementRunner& sql, const std::filesystem::path& programFolder,
                              std::chrono::year_month_day today) {
    DayStanding standing;
    const sql::Value date = sql.scalar(stagedDate());
    if (!date.isNull()) standing.extractionDate = dayFirst(date.asDateTime());
    if (sql.scalar(unfinishedHistoryLines()).toInteger() > 0) {
        standing.stage = DayStage::Generated;
    } else if (sql.scalar(stagedLines()).toInteger() > 0) {
        if (sql.scalar(unsplitLines()).toInteger() > 0) standing.stage = DayStage::Extracted;
        else if (date.isNull()) standing.stage = DayStage::Split;
        else standing.stage = filesWritten(sql, programFolder, *parseDayFirst(standing.extractionDate)) ? DayStage::Generated
                                                                                                         : DayStage::Split;
    } else if (!sql.rows(anyProcessedFile(today)).empty()) {
        standing.stage = DayStage::Updated;
    }
    return standing;
}

std::string describe(const DayStanding& standing) {
    const std::string of = standing.extractionDate.empty() ? "" : " of " + standing.extractionDate;
    switch (standing.stage) {
    case DayStage::Start: return "nothing is staged or processed today";
    case DayStage::Extracted: return "the lines" + of + " are staged and not all split into files";
    case DayStage::Split: return "the lines" + of + " are split into files";
    case DayStage::Generated: return "the TTUM files" + of + " are written";
    case DayStage::Updated: return "today's lines are processed";
    }
    return {};
}

}  // namespace tavrine::cycle::dayrun
