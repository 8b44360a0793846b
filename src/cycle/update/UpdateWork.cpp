/*
 * Runs the processed-data update against whichever table holds dates still to complete.
 * datesToComplete picks that table. updateProcessedData applies the guards and both confirmations,
 * then writeUpdate issues the statements in a fixed order inside one transaction. The run counts
 * as completed only when no 'E' line is left once the chosen date is marked.
 */
#include "cycle/update/UpdateWork.h"

#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"

namespace tavrine::cycle::update {
namespace {

constexpr std::size_t kClerkNameLength = 20;

// Null cells are skipped; each remaining cell becomes its calendar day.
std::vector<std::chrono::year_month_day> days(const app::Rows& rows) {
    std::vector<std::chrono::year_month_day> out;
    for (const auto& row : rows.rows)
        if (!row[0].isNull()) out.push_back(dateOf(row[0].asDateTime()));
    return out;
}

// Does nothing when the table is missing or empty. The stamp precedes the return, and the drop
// comes last.
void returnSetAsideDuplicates(app::StatementRunner& sql) {
    if (!sql.hasRow(duplicatesTableExists())) return;
    if (sql.scalar(duplicatesCount()).toInteger() <= 0) return;
    sql.execute(stampDuplicates());
    sql.execute(returnDuplicates());
    sql.execute(dropDuplicates());
}

// With no complete FTO nothing runs, so ftoList never builds "()".
void closeCompleteFtos(app::StatementRunner& sql, std::string_view operatorName) {
    const app::Rows complete = sql.rows(completeFtos());
    if (complete.empty()) return;
    const std::size_t serialColumn = complete.column("msgserial");
    std::vector<std::string> serials;
    for (const auto& row : complete.rows) serials.push_back(row[serialColumn].toText());
    const std::string list = ftoList(serials);
    sql.execute(closeFtoLines(list));
    sql.execute(closeFtoHeaders(list, clerkName(operatorName)));
    sql.execute(stampFtoHeaders(list));
}

// Steps that write, run as one unit; true when the lines were written back.
bool writeUpdate(app::StatementRunner& sql, Source source, std::chrono::year_month_day day,
                 std::string_view operatorName) {
    // The day is marked and the invalid lines dated before the check below. For Staging, the copy
    // into the history happens even when the run then turns out incomplete.
    sql.execute(undateFtosWithOpenLines(source));
    sql.execute(markDateProcessed(source, monthFirst(day)));
    sql.execute(dateInvalidLines(source));
    if (source == Source::Staging) sql.execute(copyStagingIntoHistory());

    bool completed = false;
    // An 'E' line still left belongs to another prepared date. In that case the source is not
    // written back and staging is kept.
    if (!sql.hasRow(linesStillExtracted(source))) {
        sql.execute(firstWriteBack(source));
        sql.execute(firstStamp(source));
        if (source == Source::Staging) sql.execute(emptyStaging());
        completed = true;
    }
    // Always checks the history. After a Staging run that copy already holds the lines copied
    // above.
    if (!sql.hasRow(linesStillExtracted(Source::History))) {
        sql.execute(secondWriteBack(source));
        sql.execute(secondStamp(source));
        // Staged copies of completed history lines would block the next extraction.
        sql.execute(removeStagedCopiesInHistory());
    }
    returnSetAsideDuplicates(sql);
    if (completed) closeCompleteFtos(sql, operatorName);
    return completed;
}

}  // namespace

// The history is checked first, so lines an incomplete run left there are completed before any new
// staging.
std::optional<DatesToComplete> datesToComplete(app::StatementRunner& sql) {
    if (auto history = sql.rows(historyDatesToComplete()); !history.empty())
        return DatesToComplete{Source::History, days(history)};
    if (auto staged = sql.rows(stagedDatesToComplete()); !staged.empty())
        return DatesToComplete{Source::Staging, days(staged)};
    return std::nullopt;
}

std::string clerkName(std::string_view operatorName) {
    return firstCharacters(trimmed(operatorName), kClerkNameLength);
}

UpdateOutcome updateProcessedData(app::StatementRunner& sql, forms::Dialogs& dialogs, std::chrono::year_month_day day,
                                  std::string_view operatorName) {
    const auto waiting = datesToComplete(sql);
    // With no date waiting, the run uses staging and the guards below refuse it.
    const Source source = waiting ? waiting->source : Source::Staging;

    if (sql.scalar(linesWithoutFileNumber(source)).toInteger() != 0) {
        dialogs.info(kGenerateFilesFirst, app::kInfoDataTitle);
        return UpdateOutcome::Refused;
    }
    if (dialogs.ask(kFilesUploaded, app::kInfoTitle) != forms::Answer::Yes) return UpdateOutcome::Refused;
    if (dialogs.ask(kNoMoreFiles, app::kInfoTitle) != forms::Answer::Yes) return UpdateOutcome::Refused;
    if (!sql.hasRow(linesToUpdate(source))) {
        dialogs.info(kNoDataToUpdate, app::kInfoDataTitle);
        return UpdateOutcome::Refused;
    }

    // Everything writeUpdate issues, including the return of duplicates and the closing of FTOs,
    // is committed together.
    sql::Transaction unit(sql.connection());
    const bool completed = writeUpdate(sql, source, day, operatorName);
    unit.commit();

    if (completed) {
        dialogs.info(kUpdated, app::kInfoDataTitle);
        return UpdateOutcome::Completed;
    }
    dialogs.info(kNotCompleted, app::kInfoDataTitle);
    return UpdateOutcome::Incomplete;
}

}  // namespace tavrine::cycle::update
