/*
 * Carries out the held-up FTO manual update through a StatementRunner: it lists held-up FTO
 * numbers, loads the open lines of one FTO, then settles chosen lines and closes that FTO. All
 * statement text comes from HeldUpStatements. This file picks the statements, reads result rows by
 * column position and sums the affected-row counts.
 */
#include "cycle/heldup/HeldUpWork.h"

#include "common/Amounts.h"
#include "common/Dates.h"
#include "text/Trim.h"
#include "cycle/heldup/HeldUpStatements.h"
#include "cycle/update/UpdateWork.h"

namespace tavrine::cycle::heldup {
namespace {

// A null cell becomes an empty string; any other cell becomes its trimmed text.
std::string cell(const sql::Value& value) { return value.isNull() ? std::string() : text::trimmed(value.toText()); }

OpenLine openLine(const std::vector<sql::Value>& row) {
    // The indexes follow the column order of openLines; the amount is formatted Plain rather than
    // trimmed.
    return {cell(row[0]), formatAmount(row[1], AmountForm::Plain), cell(row[2]), cell(row[3]),
            cell(row[4]), cell(row[5]), cell(row[6])};
}

}  // namespace

std::string flagForReason(std::string_view reason) {
    const std::string r = text::trimmed(reason);
    // Compares the trimmed reason with kReasons: the first gives "I", the second gives "R", and
    // anything else, including an empty reason or the last two reasons, gives "P".
    if (r == kReasons[0]) return "I";
    if (r == kReasons[1]) return "R";
    return "P";
}

std::vector<std::string> heldUpFtos(app::StatementRunner& sql, ListMoment moment) {
    const app::Rows rows = sql.rows(moment == ListMoment::Loading ? heldUpFtosOnLoading() : heldUpFtosAfterUpdate());
    std::vector<std::string> numbers;
    for (const auto& row : rows.rows) numbers.push_back(cell(row[0]));
    return numbers;
}

std::optional<OpenFto> fetchOpenFto(app::StatementRunner& sql, std::string_view ftoNumber) {
    // The first serial that has at least one open line is used; the serials after it are never
    // queried.
    const app::Rows serials = sql.rows(serialsOfFto(text::trimmed(ftoNumber)));
    for (const auto& serialRow : serials.rows) {
        OpenFto fto{cell(serialRow[0]), {}, std::nullopt};
        const app::Rows lines = sql.rows(openLines(fto.msgSerial));
        if (lines.empty()) continue;
        for (const auto& row : lines.rows) fto.lines.push_back(openLine(row));
        // The date comes from the first line as the query returned it; it is none when
        // parseDayFirst cannot read it.
        fto.firstTransDate = parseDayFirst(fto.lines.front().transDate);
        return fto;
    }
    return std::nullopt;
}

std::int64_t settleFto(app::StatementRunner& sql, std::string_view msgSerial, const std::vector<Settlement>& lines,
                       std::chrono::year_month_day day, std::string_view operatorName) {
    const std::string d = monthFirst(day);
    // Every statement below runs inside this transaction, which is committed only after the header
    // stamp.
    sql::Transaction unit(sql.connection());
    std::int64_t settled = 0;
    for (const auto& line : lines) {
        const std::string reason = text::trimmed(line.reason);
        // Only rows that settleLine actually changed are counted, so a reference with no open line
        // in this FTO adds zero.
        settled += sql.execute(settleLine(flagForReason(reason), reason, d, text::trimmed(line.reference), msgSerial));
    }
    // Closing order matters: the line stamp follows all line updates, and the header stamp follows
    // all header updates.
    sql.execute(formNumberOfLines(msgSerial));
    sql.execute(stampLines(msgSerial));
    sql.execute(dateHeader(msgSerial, d));
    sql.execute(formNumberOfHeader(msgSerial));
    sql.execute(closedByCounter(msgSerial, update::clerkName(operatorName)));
    sql.execute(flagHeader(msgSerial));
    sql.execute(stampHeader(msgSerial));
    unit.commit();
    return settled;
}

}  // namespace tavrine::cycle::heldup
