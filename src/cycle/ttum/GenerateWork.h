#pragma once
// TTUM generation without controls: the preconditions, the earlier TTUM files removed, then one
// file per file number of the chosen extraction date, each announced.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::ttum {

inline const std::string kAlreadyInHistory =
    "Duplicate transactions exists while Generation of TTUM File. Send email to Zuvo, Krtl, Velmora screenshot of the "
    "error and with kolvazal datababse in zip format for solution ";
inline const std::string kSplitFirst = "First use Update A/c Status Option and then retry ";
inline const std::string kMapHeadOffice = "First Map HO using Mapping Tavrine Office and then retry ";
inline const std::string kNoData = "No Data exists for generation of TTUM File ";
inline const std::string kFileCreated = "TTUM File is created in ";

struct Generation {
    app::StatementRunner& sql;
    forms::Dialogs& dialogs;
    std::filesystem::path programFolder;
    std::function<void(const std::filesystem::path&)> progress;  // each file as it is begun
    std::string timeStamp;  // "ddmmyyyyhhmm" of the file names; empty: the extraction date at 0000

    // The files written for `extractionDate`; empty when a precondition refused.
    std::vector<std::filesystem::path> run(std::chrono::year_month_day extractionDate);
};

}  // namespace tavrine::cycle::ttum
