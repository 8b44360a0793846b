#pragma once
// The work of the master and backup tray window without its controls: the repairs its loading
// runs, the trays' contents and the moves between them.
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "exchange/trays/TrayLists.h"

namespace tavrine::exchange::transfer {

inline const std::string kStopZalFirst =
    "Before using this option stop the zal communication to avoid processing of fresh FTOs for which fund not received..";
inline const std::string kServerOnly = "This option will work only in server, Hence exits..";
inline const std::string kContactSupport =
    "Contact zuvo, velmora with kolvazal database and this screen shot of the message..";
inline const std::string kRunUpdateCheck = "Run Kolvazalupdatecheck.exe to receive left out FTO for processing without fail..";
inline const std::string kEnterServer = "Enter server name";
inline const std::string kEnterPassword = "Enter SA password";
inline const std::string kSetUp = "Updation completed successfully";
inline const std::string kMasterCount = "List of Pending FTOs in Master Tray :";
inline const std::string kBackupCount = "List of Pending FTOs in Backup Tray :";


// This computer's network name; empty when the system does not tell it.
std::string computerName();

// Whether the server of the connection settings is this computer: its name before any "\" or ","
// (an instance or a port), or "(local)", ".", "localhost" or the embedded server.
bool serverIsThisComputer(std::string_view settingsServer, std::string_view computer);

// The regenerated-payment columns of both line tables, added when missing.
void addOldFtoColumns(app::StatementRunner& sql);

// Every FTO whose lines all carry a status but no form number is closed by 'Bridge' and stamped,
// each in one unit; `operatorName` is written as its first 20 characters.
void closeCompleteFtos(app::StatementRunner& sql, std::string_view operatorName);

// Closed FTOs with a second serial get their flag; every 'Bridge' header is stamped again.
void flagSecondSerials(app::StatementRunner& sql);

// Parked FTOs that received a flag or a processing date go back to the master tray in one unit;
// an FTO already there loses only its backup copy.
void returnProcessedFromBackup(app::StatementRunner& sql);

enum class HeaderCleanup { Nothing, SupportNeeded, Deleted };
// Unflagged headers without lines: SupportNeeded when no line anywhere is open while unflagged
// headers exist; otherwise headers with no line at all (nor in worker_duplicate) are deleted.
HeaderCleanup removeHeadersWithoutLines(app::StatementRunner& sql);

bool backupTrayExists(app::StatementRunner& sql);
// The backup tables, created when missing.
void createBackupTables(app::StatementRunner& sql);

// What the backup tray holds that is also in the master tray is dropped from the backup tray.
void dropBackupCopiesOfMaster(app::StatementRunner& sql);

// The serials of the FTOs the tray offers, by FTO number: a row is looked up with its own tray's
// conditions, so a closed copy of the same number never moves.
SerialsByFto traySerials(app::StatementRunner& sql, Tray from);

// Moves the FTOs, headers and every line, out of the tray `from` into the other one, in one unit.
void moveFtos(app::StatementRunner& sql, Tray from, const std::vector<std::string>& serials);

}  // namespace tavrine::exchange::transfer
