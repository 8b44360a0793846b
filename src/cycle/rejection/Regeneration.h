#pragma once
// Writing an extraction date's TTUM files again after rejections: the generation's own run, with
// the current date and time in the file names in place of the extraction date.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::rejection {

// "ddmmyyyyhhmm" of `now` on the local clock.
std::string regenerationStamp(std::chrono::system_clock::time_point now);

struct Regeneration {
    app::StatementRunner& sql;
    forms::Dialogs& dialogs;
    std::filesystem::path programFolder;
    std::function<void(const std::filesystem::path&)> progress;  // each file as it is begun

    // The files written for `extractionDate`; empty when a precondition refused.
    std::vector<std::filesystem::path> run(std::chrono::year_month_day extractionDate,
                                           std::chrono::system_clock::time_point now);
};

}  // namespace tavrine::cycle::rejection
