#include "cycle/ttum/GenerateWork.h"

#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/ttum/GenerateStatements.h"
#include "cycle/ttum/TtumFile.h"
#include "cycle/ttum/TtumLines.h"

namespace tavrine::cycle::ttum {

std::vector<std::filesystem::path> Generation::run(std::chrono::year_month_day extractionDate) {
    const std::string day = monthFirst(extractionDate);
    if (sql.scalar(stagedInHistory()).toInteger() != 0) {
        dialogs.info(kAlreadyInHistory, app::kInfoDataTitle);
        return {};
    }
    if (sql.scalar(unsplitLines(day)).toInteger() != 0 || sql.scalar(linesWithoutAccount(day)).toInteger() != 0) {
        dialogs.info(kSplitFirst, app::kInfoDataTitle);
        return {};
    }
    const std::string headOffice = trimmed(sql.scalar(headOfficeSolId()).toText());
    if (headOffice.empty()) {
        dialogs.info(kMapHeadOffice, app::kInfoDataTitle);
        return {};
    }
    deleteTtumFiles(programFolder, headOffice);

    std::vector<std::int64_t> numbers;
    for (const auto& row : sql.rows(fileNumbers(day)).rows) numbers.push_back(row.at(0).toInteger());
    if (numbers.empty()) {
        dialogs.info(kNoData, app::kInfoDataTitle);
        return {};
    }
    // The whole set or nothing: every file is complete before any takes its name.
    std::vector<std::filesystem::path> started;
    TtumFileSet set;
    try {
        for (const auto number : numbers) {
            started.push_back(programFolder / ttumFileName(headOffice, number, extractionDate, timeStamp));
            if (progress) progress(started.back());
            auto lines = sql.query(fileLines(day, number));
            writeTtumFile(programFolder, headOffice, number, extractionDate, *lines, set, timeStamp);
        }
    } catch (const std::exception& e) {
        set.discard();
        throw TtumFileError(e.what() + removedFilesNote(started));
    }
    const auto written = set.publish();
    for (const auto& path : written)
        if (std::filesystem::file_size(path) > 0) dialogs.info(kFileCreated + path.string(), app::kInfoDataTitle);
    return written;
}

}  // namespace tavrine::cycle::ttum
