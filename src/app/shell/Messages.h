#pragma once
// Messages that several windows show; a window's own messages sit in its Work header.
#include <string>

namespace tavrine::app {

// Enter on an empty date, file or office choice.
inline const std::string kNoFileNameSelected = "No File Name is selected...";
inline const std::string kNoDatesToGenerate = "No Data exists for this date to Generate TTUM File...";
inline const std::string kNoTransactionsForDay = "No Transactions is avaialble for this date...";
inline const std::string kProcessingPleaseWait = "Processing please wait...";
// The tray windows (Backup-Restore, XML File Creation): a loading failure, and search and moves.
inline const std::string kKolvaLoginMissing = "KOLVA Login not Exists. First Run Vetrix Tool and Rerun this tool...";
inline const std::string kSearchTooShort = "You should enter minimum Last three character";
inline const std::string kNoFtoMatches = "No FTO matches found for ";
inline const std::string kSelectOneRecord = "Select atleast one record ";

}  // namespace tavrine::app
