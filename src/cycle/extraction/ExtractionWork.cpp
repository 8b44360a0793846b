/*
 * Runs the day's extraction as a fixed chain: guards that may refuse with a message, removal of
 * duplicate references, staging with account lookup, an outcome message, then the invalid-account
 * report. Every statement is built from the same month-first day text, computed once at the start.
 * Each guard returns early, so a later step runs only when every earlier one let the run through.
 * The staging step commits as a single transaction.
 */
#include "cycle/extraction/ExtractionWork.h"

#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "cycle/common/InvalidAccountReports.h"
#include "cycle/extraction/ExtractionReports.h"
#include "cycle/extraction/ExtractionStatements.h"
#include "sql/Connection.h"
#include "sql/PeekedResultSet.h"

namespace tavrine::cycle::extraction {

ExtractionEnd Extraction::run() {
    const auto now = dialogs.now();
    // The same instant also stamps the invalid-account report written at the end.
    const std::string today = monthFirst(localDate(now));

    if (!sql.hasRow(masterTrayFtos(today))) {
        dialogs.info(kNothingInTray, app::kInfoDataTitle);
        return ExtractionEnd::Refused;
    }
    if (sql.hasRow(processedToday(today))) {
        dialogs.stop(kOnceADay, app::kUtilityTitle);
        return ExtractionEnd::Refused;
    }
    // mayProceed can already write, through a redo or an un-dating, before heldUp is checked.
    if (!mayProceed(today)) return ExtractionEnd::Refused;
    if (heldUp(today)) return ExtractionEnd::HeldUp;

    sql.execute(deleteEligibleStaged());
    setAsideDuplicates(today);
    if (uploadPending(today)) return ExtractionEnd::Refused;
    // Checked only after duplicates are set aside; any nonzero count refuses.
    if (sql.scalar(paidReferences()).toInteger() != 0) {
        dialogs.info(kPaidReferences, app::kInfoDataTitle);
        return ExtractionEnd::Refused;
    }
    stageAndLookUp(today);
    tellOutcome(today);
    if (auto report = writeInvalidAccountReport(sql, programFolder, now, InvalidAccountColumns::AccountsOnly)) {
        if (report->invalidSection && progress) progress({});
        showReport(report->path);
    }
    return ExtractionEnd::Extracted;
}

// Dated FTOs left from an earlier run: a redo when their lines are still staged without a file,
// an un-dating when they left no trace at all.
bool Extraction::mayProceed(const std::string& today) {
    // No dated FTO for today means nothing is left from an earlier run.
    if (!sql.hasRow(datedFtoDays(today))) return true;
    if (sql.hasRow(stagedEarlier(today))) {
        // Declining the redo refuses the run with a stop message.
        if (dialogs.ask(kRedoQuestion, app::kInfoTitle) == forms::Answer::No) {
            dialogs.stop(kRedoRefused, app::kUtilityTitle);
            return false;
        }
        sql::Transaction redo(sql.connection());
        sql.execute(redoResetFtos(today));
        sql.execute(redoDeleteStaged(today));
        redo.commit();
        return true;
    }
    std::vector<std::string> serials;
    for (const auto& row : sql.rows(datedFtoSerials(today)).rows) serials.push_back(row.at(0).toText());
    const std::string list = serialList(serials);
    const auto counts = sql.rows(traceCounts(list));
    // Any FTO with a nonzero trace count refuses the run, and no message is shown.
    for (const auto& row : counts.rows)
        if (row.at(0).toInteger() != 0) return false;
    // Reached only when every count is zero, so the earlier dating is undone for all listed
    // serials.
    sql.execute(undateFtos(list));
    return true;
}

bool Extraction::heldUp(const std::string&) {
    // The day text is unused because the held-up statement takes no day.
    sql::PeekedResultSet ftos(sql.query(heldUpFtos()));
    if (ftos.empty()) return false;
    const auto report = writeHeldUpReport(programFolder, dialogs.now(), ftos);
    showReport(report);
    return true;
}

void Extraction::setAsideDuplicates(const std::string&) {
    {
        sql::PeekedResultSet references(sql.query(duplicateReferences()));
        // The inner block ends the result set before the transaction opens; with no duplicate rows
        // nothing is reported or changed.
        if (references.empty()) return;
        showReport(writeDuplicateReport(programFolder, dialogs.now(), references));
    }
    sql::Transaction setAside(sql.connection());
    if (sql.hasRow(workerDuplicateExists())) {
        sql.execute(stampWorkerDuplicate());
        sql.execute(putBackWorkerDuplicate());
        sql.execute(dropWorkerDuplicate());
    }
    // Qualified so that it calls the statement builder, because the unqualified name finds this
    // member first.
    sql.execute(extraction::setAsideDuplicates());
    sql.execute(markDuplicates());
    sql.execute(deleteDuplicates());
    setAside.commit();
}

bool Extraction::uploadPending(const std::string& today) {
    if (!sql.hasRow(pendingUploadFile(today))) return false;
    // The message depends on whether anything is staged in any status; either way the run is
    // refused.
    dialogs.info(sql.hasRow(stagedAnyStatus()) ? kFileWaiting : kDayProcessed, app::kInfoDataTitle);
    return true;
}

// One unit: a failure leaves nothing staged and no FTO dated, so a rerun starts afresh.
void Extraction::stageAndLookUp(const std::string& today) {
    sql::Transaction stage(sql.connection());
    sql.execute(stageLines(today));
    for (const auto& row : sql.rows(selfMappingCandidates()).rows) {
        const std::string account = trimmed(row.at(0).toText());
        const std::string solId = trimmed(row.at(1).toText());
        // Self-mapping happens only for accounts that have no core banking mapping yet.
        if (!sql.hasRow(mappedCoreBankingAccount(account))) sql.execute(selfMap(account, solId));
    }
    for (const auto& row : sql.rows(ftosToLookUp(today)).rows) {
        const std::string serial = trimmed(row.at(0).toText());
        // Reports the serial before its three lookups, so the window shows the FTO in progress.
        if (progress) progress(serial);
        sql.execute(lookUpExactAccount(today, serial));
        sql.execute(lookUpBareAccount(today, serial));
        sql.execute(lookUpCoreBankingAccount(today, serial));
    }
    // Unmapped lines are rejected only after every FTO's lookups, and then the FTOs are dated, all
    // before the commit.
    sql.execute(rejectUnmapped(today));
    sql.execute(dateExtractedFtos(today));
    stage.commit();
}

void Extraction::tellOutcome(const std::string& today) {
    // Order decides: when all lines are invalid, that message wins over the partial one.
    if (sql.hasRow(allLinesInvalid(today)))
        dialogs.info(kAllRejected, app::kInfoDataTitle);
    else if (sql.hasRow(someLinesInvalid(today)))
        dialogs.info(kSomeRejected, app::kInfoDataTitle);
    else if (sql.hasRow(someLinesEligible(today)))
        dialogs.info(kReadyForTtum, app::kInfoDataTitle);
    else
        dialogs.info(kNoTavrineFtos, app::kInfoDataTitle);
}

void Extraction::showReport(const std::filesystem::path& report) { dialogs.showReport(report); }

}  // namespace tavrine::cycle::extraction
