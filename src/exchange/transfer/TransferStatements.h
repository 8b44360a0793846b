#pragma once
// The statements of the master and backup tray window, one function each, values quoted.
#include <string>
#include <string_view>

namespace tavrine::exchange::transfer {

// Loading: the regenerated-payment columns of a line table ("workerrecords", "workerrecordsback").
std::string oldFtoColumnExists(std::string_view lineTable);
std::string addOldFtoColumns(std::string_view lineTable);

// Loading: complete FTOs closed.
std::string completeFtos();
std::string anyProcessDate(std::string_view msgSerial);
std::string linesFormNumbered(std::string_view msgSerial);
std::string headerClosed(std::string_view msgSerial, std::string_view clerk);
std::string headerStamped(std::string_view msgSerial);

// Loading: FTOs with a second serial.
std::string secondSerialsOpen();
std::string secondSerialsFlagged();
std::string bridgeHeadersStamped();

// Loading: processed FTOs in the backup tray go back.
std::string processedInBackup();
std::string processedInBackupNotInMaster();
std::string headersFromBackup(std::string_view serials);
std::string linesFromBackup(std::string_view serials);
std::string processedBackupLinesDeleted();
std::string processedBackupHeadersDeleted();

// Loading: unflagged headers without lines.
std::string openLines();
std::string unflaggedHeaders();
std::string duplicateLinesTableExists();
std::string headersWithoutLines(bool withDuplicates);
std::string headersWithoutLinesDeleted(bool withDuplicates);

std::string backupTableExists();
std::string backupLinesTableExists();

// The trays.
std::string backupCopiesOfMasterDeleted();
std::string backupLineCopiesOfMasterDeleted();
std::string masterTray();
std::string backupTray();
std::string backupTraySearch(std::string_view text);
// FTO numbers and serials of every FTO a tray offers, for the moves' lookups.
std::string masterSerials();
std::string backupSerials();

// The moves, for an FTO list "('s1','s2')".
std::string headersToBackup(std::string_view serials);
std::string linesToBackup(std::string_view serials);
std::string masterLinesDeleted(std::string_view serials);
std::string masterHeadersDeleted(std::string_view serials);
std::string headersToMaster(std::string_view serials);
std::string linesToMaster(std::string_view serials);
std::string backupHeadersDeleted(std::string_view serials);
std::string backupLinesDeleted(std::string_view serials);

}  // namespace tavrine::exchange::transfer
