/*
 * Runs the correction statements in a fixed order, writes and shows the rejection report, then
 * counts today's eligible lines and numbers them into upload files.
 */
#include "cycle/correction/CorrectionWork.h"

#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "cycle/common/InvalidAccountReports.h"
#include "db/Status.h"

namespace tavrine::cycle::correction {

std::string splitMessage(int files) {
    return "TTUM file will be splitted into " + std::to_string(files) + " files because of huge size...";
}

// This is a ceiling division. At 5000 lines a file, 12001 lines give 2 + 1 = 3 files, 5000 give 1,
// and 0 give 0.
int filesFor(std::int64_t lines) {
    return static_cast<int>(lines / db::kMaxLinesPerFile + (lines % db::kMaxLinesPerFile > 0 ? 1 : 0));
}

void splitIntoFiles(app::StatementRunner& sql, std::string_view today, int files, std::optional<SplitForm> form) {
    for (int file = 1; file <= files; ++file) {
        // With no form given, the server version is queried again for each file.
        const SplitForm chosen = form ? *form : splitFormFor(sql.scalar(serverVersion()).toText());
        const auto numbered = sql.scalar(linesInFile(today, file)).toInteger();
        // A file that is already full is skipped. A short one gets `room` = limit minus lines
        // already numbered; for example, 3200 already numbered allows 1800 more.
        if (numbered >= db::kMaxLinesPerFile) continue;
        sql.execute(numberFile(chosen, today, file, static_cast<int>(db::kMaxLinesPerFile - numbered)));
    }
    // Runs after the loop, so only lines left without a file get 0.
    sql.execute(numberTheRestZero());
}

int Correction::run() {
    const auto now = dialogs.now();
    const std::string today = monthFirst(localDate(now));
    // Lines left eligible without an account by an interrupted extraction never reach a file.
    sql.execute(rejectUnmapped(today));
    // The look-up runs only when some invalid line with a worker record exists today.
    if (sql.hasRow(invalidAccounts(today, InvalidAccountColumns::AccountsOnly, false))) {
        sql.execute(lookUpInvalidAgain(today));
        sql.execute(returnMappedLines(today));
    }
    // This comes after returnMappedLines so that revived lines with bad SOL IDs are rejected
    // again, and before the report so that they appear in it.
    sql.execute(rejectMalformedSolIds(today));
    if (auto report = writeInvalidAccountReport(sql, programFolder, now, InvalidAccountColumns::WithRemarks))
        dialogs.showReport(report->path);

    // With no eligible lines, files is 0: the split loop does nothing and the completion message
    // is shown.
    const int files = filesFor(sql.scalar(eligibleCount(today)).toInteger());
    splitIntoFiles(sql, today, files);
    dialogs.info(files > 1 ? splitMessage(files) : kCompleted, app::kInfoDataTitle);
    return files;
}

}  // namespace tavrine::cycle::correction
