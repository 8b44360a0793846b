// The start-up repairs that bring FTOs left half done by interrupted runs back into a
// consistent state. Each one finds nothing to do on a consistent database.
#include <string>

#include "common/Dates.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/StartupStatements.h"
#include "app/mainwin/StartupTables.h"
#include "common/Text.h"
#include "sql/Quote.h"

namespace tavrine::app {

using namespace startup;

std::string startup::text(const sql::Value& value) { return trimmed(value.toText()); }

namespace {

// "'a','b'" from the FTO numbers of the rows, for an "in (...)" condition.
std::string ftoNumberList(const Rows& rows) {
    std::string list;
    const auto column = rows.column("ftonumber");
    for (const auto& row : rows.rows) {
        if (!list.empty()) list += ",";
        list += sql::quoted(text(row[column]));
    }
    return list;
}

}  // namespace

void StartupChecks::clearOrphanLineStamps() {
    if (!sql_.hasRow(orphanLineStamps())) return;
    sql_.execute(unsetOrphanLineStamps());
}

// FTOs in the backup tray whose lines already carry a status belong in the main tables.
void StartupChecks::returnFromBackupTray() {
    const Rows serials = sql_.rows(backupTraySerialsWithStatus());
    for (const auto& row : serials.rows) {
        const std::string serial = text(row[0]);
        // One unit per FTO, and never a second copy of an FTO that an interrupted run already
        // put back: then only the backup copy is removed.
        sql::Transaction unit(sql_.connection());
        if (!sql_.hasRow(ftoHeader(serial))) {
            sql_.execute(returnFtoFromBackup(serial));
            sql_.execute(returnLinesFromBackup(serial));
        }
        sql_.execute(deleteBackupLines(serial));
        sql_.execute(deleteBackupFto(serial));
        unit.commit();
    }
}

void StartupChecks::dateFtosInProcessing() {
    const Rows ftos = sql_.rows(ftosInProcessingWithoutDate());
    const auto serial = ftos.column("msgserial");
    const auto prepared = ftos.column("prepareddate");
    for (const auto& row : ftos.rows) {
        if (row[prepared].kind() != sql::Value::Kind::DateTime) continue;  // no day to give the FTO
        sql_.execute(dateFto(monthFirst(row[prepared].asDateTime()), text(row[serial])));
    }
}

void StartupChecks::formNumbersOfPartlyPostedFtos() {
    const Rows ftos = sql_.rows(partlyPostedFtos());
    for (const auto& row : ftos.rows) {
        const std::string serial = text(row[0]);
        const Rows formNumbers = sql_.rows(formNumbersOf(serial));
        if (formNumbers.empty()) continue;
        sql_.execute(giveFormNumber(formNumbers.rows.front()[0].toInteger(), serial));
        sql_.execute(stampLinesOf(serial));
    }
}

void StartupChecks::formNumbersOfSecondSerialLines() {
    if (!sql_.hasRow(secondSerialLinesWithoutFormNumber())) return;
    sql_.execute(giveSecondSerialLinesFormNumber());
}

void StartupChecks::closeSecondSerialsWithoutStatus() {
    if (sql_.scalar(secondSerialsWithoutStatus()).toInteger() <= 0) return;
    sql_.execute(closeSecondSerials());
    sql_.execute(stampDatedFtos());
}

void StartupChecks::closeFullyProcessedFtos() {
    const Rows ftos = sql_.rows(fullyProcessedFtos());
    const auto serial = ftos.column("msgserial");
    for (const auto& row : ftos.rows) {
        const std::string serialText = text(row[serial]);
        if (!sql_.hasRow(firstProcessDate(serialText))) continue;
        // The lines and the header close together, or not at all.
        sql::Transaction unit(sql_.connection());
        sql_.execute(giveLinesFormNumberOne(serialText));
        sql_.execute(closeFto(serialText, clerkName()));
        sql_.execute(stampFto(serialText));
        unit.commit();
    }
}

void StartupChecks::dateAndStampClosedFtos() {
    const Rows ftos = sql_.rows(closedFtosToDate());
    if (ftos.empty()) return;
    const auto serial = ftos.column("msgserial");
    const auto dateUpd = ftos.column("dateupd");
    const auto updChk = ftos.column("updchk");
    for (const auto& row : ftos.rows) {
        if (!row[dateUpd].isNull() && !row[updChk].isNull()) continue;
        const std::string serialText = text(row[serial]);
        sql_.execute(dateFtoByItsLines(serialText));
        sql_.execute(stampFto(serialText));
    }
    sql_.execute(stampLinesOfFtos(ftoNumberList(ftos)));
}

void StartupChecks::stampPostedFtos() {
    const Rows ftos = sql_.rows(postedFtosToStamp());
    if (ftos.empty()) return;
    const std::string list = ftoNumberList(ftos);
    sql_.execute(stampLinesOfFtos(list));
    sql_.execute(stampFtos(list));
}

}  // namespace tavrine::app
