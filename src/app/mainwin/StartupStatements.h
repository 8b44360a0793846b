/*
 * Declares the statement builders that the start-up checks, repairs and pending-report steps use,
 * grouped by step. Each returns complete SQL text and runs nothing. The formNo of
 * setLinesFormNumber and closePostedFto, and ftoNumbers, are spliced without quoting.
 */
#pragma once
// The statements of the main window's start-up checks, repairs and pending reports, and of its
// exit check. Values are quoted here; a caller passes them as read.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine::app::startup {

// Checks.
std::string lastWorkingDay();
std::string addEnvironmentFlag();
std::string schemaDone();
std::string headOfficeNamed();
std::string unprocessedTransactions();

// Repairs.
std::string orphanLineStamps();
std::string unsetOrphanLineStamps();
std::string backupTraySerialsWithStatus();
// Yields a row only when a header with this serial exists already.
std::string ftoHeader(std::string_view msgSerial);
std::string returnFtoFromBackup(std::string_view msgSerial);
std::string returnLinesFromBackup(std::string_view msgSerial);
std::string deleteBackupLines(std::string_view msgSerial);
std::string deleteBackupFto(std::string_view msgSerial);
std::string ftosInProcessingWithoutDate();
// monthFirstDay is placed inside quotes unescaped.
std::string dateFto(std::string_view monthFirstDay, std::string_view msgSerial);
std::string partlyPostedFtos();
std::string formNumbersOf(std::string_view msgSerial);
// Fills only the serial's lines that still lack a form number.
std::string giveFormNumber(std::int64_t formNo, std::string_view msgSerial);
std::string stampLinesOf(std::string_view msgSerial);
std::string secondSerialLinesWithoutFormNumber();
std::string giveSecondSerialLinesFormNumber();
std::string secondSerialsWithoutStatus();
std::string closeSecondSerials();
std::string stampDatedFtos();
std::string fullyProcessedFtos();
std::string firstProcessDate(std::string_view msgSerial);
std::string giveLinesFormNumberOne(std::string_view msgSerial);
std::string closeFto(std::string_view msgSerial, std::string_view clerk);
std::string closedFtosToDate();
std::string dateFtoByItsLines(std::string_view msgSerial);
std::string postedFtosToStamp();
// `ftoNumbers` is a list already quoted, for an "in (...)" condition.
std::string stampLinesOfFtos(std::string_view ftoNumbers);
std::string stampFtos(std::string_view ftoNumbers);
std::string stampFto(std::string_view msgSerial);

// Account map and pending FTOs.
std::string blankAccounts();
std::string deleteBlankAccounts();
std::string shiftedImports();
std::string deleteShiftedImports();
// monthFirstToday is the value of monthFirst(today()). Transactions prepared on that day are left
// out.
std::string pendingInBridge(std::string_view monthFirstToday);
std::string pendingInPost();
std::string stampedFtosNotClosed();
// lines is the header's NumberRecd. The statement matches only when exactly that many lines are
// flagged and stamped.
std::string allLinesPostedAndStamped(std::string_view msgSerial, std::int64_t lines);
std::string postedFormNumbers(std::string_view msgSerial);
std::string setLinesFormNumber(std::string_view formNo, std::string_view msgSerial);
std::string closePostedFto(std::string_view clerk, std::string_view formNo, std::string_view processDate,
                           std::string_view msgSerial);
std::string stampFirstSerialFto(std::string_view msgSerial);

}  // namespace tavrine::app::startup
