/*
 * Runs the improper-processing repair as five steps, each in its own transaction through
 * asOneUnit, and fills one RepairChanges with the counts the steps report. Each step queries what
 * needs work and then runs the matching statements from ImproperStatements. Order matters:
 * undateHeaders in the first step clears dates that closeHeadersSealedOnOneDay sets again, and
 * that step only finds headers whose lines the earlier steps stamped.
 */
#include "cycle/improper/ImproperWork.h"

#include <vector>

#include "common/Amounts.h"
#include "text/Trim.h"
#include "cycle/improper/ImproperStatements.h"

namespace tavrine::cycle::improper {
namespace {

template <class Step>
void asOneUnit(app::StatementRunner& sql, Step step) {
    // The commit is reached only if step returns normally.
    sql::Transaction unit(sql.connection());
    step();
    unit.commit();
}

void completeIncompleteFtos(app::StatementRunner& sql, RepairChanges& changes) {
    const app::Rows ftos = sql.rows(incompleteFtos());
    // Returning early also means serialList is never asked to build an empty list for the "in
    // (...)" clauses.
    if (ftos.empty()) return;
    std::vector<std::string> serials;
    // Serials are not trimmed here because serialList trims them.
    for (const auto& row : ftos.rows) serials.push_back(row[1].toText());
    const std::string list = serialList(serials);
    changes.incompleteFtos = static_cast<std::int64_t>(serials.size());
    changes.incompleteLines = sql.execute(writeBackIncomplete(list));
    sql.execute(stampFlaggedLines(list));
    sql.execute(undateHeaders(list));
}

void stampSealedFtoLines(app::StatementRunner& sql, RepairChanges& changes) {
    // The update runs only when at least one unstamped line exists; otherwise stampedLines stays
    // zero.
    if (sql.hasRow(unstampedLinesOfSealedFtos())) changes.stampedLines = sql.execute(stampUnstampedLinesOfSealedFtos());
}

void settleLinesFromHistory(app::StatementRunner& sql, RepairChanges& changes) {
    const app::Rows ftos = sql.rows(ftosOfUnsettledHistoryLines());
    for (const auto& row : ftos.rows) {
        const std::string serial = text::trimmed(row[0].toText());
        changes.historyLines += sql.execute(writeBackFto(serial));
        sql.execute(stampFtoLines(serial));
    }
    // Counts every FTO returned, including ones whose write-back changed no rows.
    changes.historyFtos = static_cast<std::int64_t>(ftos.size());
}

// Amount and count as numbers with "." and no grouping, whatever the client's locale.
void closeHeadersSealedOnOneDay(app::StatementRunner& sql, RepairChanges& changes) {
    const app::Rows headers = sql.rows(headersSealedOnOneDay());
    for (const auto& row : headers.rows) {
        const std::string serial = row[0].toText();
        // Plain form because the statements compare these values unquoted with AmountRecd and
        // NumberRecd.
        const std::string amount = formatAmount(row[1], AmountForm::Plain);
        const std::string count = std::to_string(row[2].toInteger());
        const std::string day = row[3].toText();
        std::int64_t dated = sql.execute(dateHeader(serial, amount, count, day));
        // A null flag comes back as one space, so a trimmed empty value marks an unflagged header.
        if (text::trimmed(row[4].toText()).empty()) dated += sql.execute(dateUnflaggedHeader(serial, amount, count, day));
        sql.execute(stampHeader(serial, amount, count));
        // A header counts once, however many of its two updates changed it.
        if (dated > 0) ++changes.datedHeaders;
    }
}

}  // namespace

RepairChanges repairImproperProcessing(app::StatementRunner& sql) {
    RepairChanges changes;
    // Each step reads what the ones before it committed, so the order must not change.
    asOneUnit(sql, [&] { completeIncompleteFtos(sql, changes); });
    asOneUnit(sql, [&] { stampSealedFtoLines(sql, changes); });
    asOneUnit(sql, [&] { settleLinesFromHistory(sql, changes); });
    asOneUnit(sql, [&] { closeHeadersSealedOnOneDay(sql, changes); });
    asOneUnit(sql, [&] { changes.finishedHeaders = sql.execute(flagFinishedHeaders()); });
    return changes;
}

}  // namespace tavrine::cycle::improper
