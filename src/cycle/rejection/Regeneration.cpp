#include "cycle/rejection/Regeneration.h"

#include <cstdio>
#include <ctime>

#include "common/Dates.h"
#include "cycle/ttum/GenerateWork.h"
#include "cycle/ttum/TtumRecord.h"

namespace tavrine::cycle::rejection {

std::vector<std::string> regenerationDates(app::StatementRunner& sql) { return ttum::generationDates(sql); }

std::string regenerationStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d", local.tm_hour % 24, local.tm_min % 60);
    return ttum::dateDigits(localDate(now)) + time;
}

std::vector<std::filesystem::path> Regeneration::run(std::chrono::year_month_day extractionDate,
                                                     std::chrono::system_clock::time_point now) {
    ttum::Generation generation{.sql = sql,
                                .dialogs = dialogs,
                                .programFolder = programFolder,
                                .progress = progress,
                                .timeStamp = regenerationStamp(now)};
    return generation.run(extractionDate);
}

}  // namespace tavrine::cycle::rejection
