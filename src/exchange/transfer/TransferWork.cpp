#include "exchange/transfer/TransferWork.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "common/Text.h"
#include "db/CreateTable.h"
#include "exchange/transfer/TransferStatements.h"
#include "sql/open/OpenConnection.h"

namespace tavrine::exchange::transfer {

namespace {

std::string lowerTrimmed(std::string_view text) {
    std::string lower = trimmed(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

constexpr std::size_t kClerkNameLength = 20;

}  // namespace

std::string computerName() {
    char name[513] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool serverIsThisComputer(std::string_view settingsServer, std::string_view computer) {
    std::string server = lowerTrimmed(settingsServer);
    if (server == "(local)" || server == "." || server == "localhost" || server == lowerTrimmed(sql::kEmbeddedServerName))
        return true;
    server = lowerTrimmed(server.substr(0, server.find_first_of("\\,")));
    return !server.empty() && server == lowerTrimmed(computer);
}

void addOldFtoColumns(app::StatementRunner& sql) {
    for (const char* table : {"workerrecords", "workerrecordsback"})
        if (!sql.hasRow(oldFtoColumnExists(table))) sql.execute(addOldFtoColumns(table));
}

void closeCompleteFtos(app::StatementRunner& sql, std::string_view operatorName) {
    const std::string clerk = firstCharacters(trimmed(operatorName), kClerkNameLength);
    const app::Rows ftos = sql.rows(completeFtos());
    const auto serial = ftos.column("msgserial");
    for (const auto& row : ftos.rows) {
        const std::string m = trimmed(row[serial].toText());
        if (!sql.hasRow(anyProcessDate(m))) continue;
        sql::Transaction unit(sql.connection());
        sql.execute(linesFormNumbered(m));
        sql.execute(headerClosed(m, clerk));
        sql.execute(headerStamped(m));
        unit.commit();
    }
}

void flagSecondSerials(app::StatementRunner& sql) {
    if (sql.scalar(secondSerialsOpen()).toInteger() <= 0) return;
    sql.execute(secondSerialsFlagged());
    sql.execute(bridgeHeadersStamped());
}

void returnProcessedFromBackup(app::StatementRunner& sql) {
    if (sql.scalar(processedInBackup()).toInteger() <= 0) return;
    std::vector<std::string> serials;
    for (const auto& row : sql.rows(processedInBackupNotInMaster()).rows) serials.push_back(trimmed(row[0].toText()));
    sql::Transaction unit(sql.connection());
    if (!serials.empty()) {
        const std::string list = serialList(serials);
        sql.execute(headersFromBackup(list));
        sql.execute(linesFromBackup(list));
    }
    sql.execute(processedBackupLinesDeleted());
    sql.execute(processedBackupHeadersDeleted());
    unit.commit();
}

HeaderCleanup removeHeadersWithoutLines(app::StatementRunner& sql) {
    if (!sql.hasRow(openLines())) return sql.hasRow(unflaggedHeaders()) ? HeaderCleanup::SupportNeeded : HeaderCleanup::Nothing;
    const bool duplicates = sql.hasRow(duplicateLinesTableExists());
    if (!sql.hasRow(headersWithoutLines(duplicates))) return HeaderCleanup::Nothing;
    sql.execute(headersWithoutLinesDeleted(duplicates));
    return HeaderCleanup::Deleted;
}

bool backupTrayExists(app::StatementRunner& sql) { return sql.hasRow(backupTableExists()); }

void createBackupTables(app::StatementRunner& sql) {
    if (!sql.hasRow(backupTableExists())) sql.execute(db::createTableAsProvisionedSql(db::tables::FilesReceivedback));
    if (!sql.hasRow(backupLinesTableExists())) sql.execute(db::createTableAsProvisionedSql(db::tables::WorkerRecordsback));
}

void dropBackupCopiesOfMaster(app::StatementRunner& sql) {
    sql::Transaction unit(sql.connection());
    sql.execute(backupCopiesOfMasterDeleted());
    sql.execute(backupLineCopiesOfMasterDeleted());
    unit.commit();
}

SerialsByFto traySerials(app::StatementRunner& sql, Tray from) {
    return serialsByFto(*sql.query(from == Tray::Master ? masterSerials() : backupSerials()));
}

void moveFtos(app::StatementRunner& sql, Tray from, const std::vector<std::string>& serials) {
    if (serials.empty()) return;
    const std::string list = serialList(serials);
    sql::Transaction unit(sql.connection());
    if (from == Tray::Master) {
        sql.execute(headersToBackup(list));
        sql.execute(linesToBackup(list));
        sql.execute(masterLinesDeleted(list));
        sql.execute(masterHeadersDeleted(list));
    } else {
        sql.execute(headersToMaster(list));
        sql.execute(linesToMaster(list));
        sql.execute(backupHeadersDeleted(list));
        sql.execute(backupLinesDeleted(list));
    }
    unit.commit();
}

}  // namespace tavrine::exchange::transfer
