#pragma once
// The account status correction without controls: lines rejected at extraction looked up again,
// malformed SOL IDs rejected, the rejection report shown, and today's eligible lines split into
// upload files of at most 5000 lines.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/StatementRunner.h"
#include "cycle/correction/CorrectionStatements.h"
#include "forms/Dialogs.h"

namespace tavrine::cycle::correction {

inline const std::string kCompleted = "Completed successfully...";
std::string splitMessage(int files);

// Files needed for `lines` eligible lines: one per 5000 begun.
int filesFor(std::int64_t lines);

// Numbers today's eligible lines into files 1..`files`, topping up a file an interrupted split
// left short; every other unnumbered line gets 0. `form` none: the server's version chooses.
void splitIntoFiles(app::StatementRunner& sql, std::string_view today, int files,
                    std::optional<SplitForm> form = std::nullopt);

struct Correction {
    app::StatementRunner& sql;
    forms::Dialogs& dialogs;
    std::filesystem::path programFolder;

    // Returns the number of files.
    int run();
};

}  // namespace tavrine::cycle::correction
