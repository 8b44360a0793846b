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
    std::vector<std::filesystem::path> written;
    for (const auto number : numbers) {
        if (progress) progress(programFolder / ttumFileName(headOffice, number, extractionDate, timeStamp));
        auto lines = sql.query(fileLines(day, number));
        const auto path = writeTtumFile(programFolder, headOffice, number, extractionDate, *lines, timeStamp);
        lines.reset();
        written.push_back(path);
        if (std::filesystem::file_size(path) > 0) dialogs.info(kFileCreated + path.string(), app::kInfoDataTitle);
    }
    return written;
}

}  // namespace tavrine::cycle::ttum
