#include "cycle/rejection/Regeneration.h"

#include "common/Dates.h"
#include "cycle/ttum/GenerateWork.h"
#include "cycle/ttum/TtumRecord.h"

namespace tavrine::cycle::rejection {

std::string regenerationStamp(std::chrono::system_clock::time_point now) { return dayTimeStamp(now); }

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
