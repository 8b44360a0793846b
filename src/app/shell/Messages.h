#pragma once
// Messages that several windows show; a window's own messages sit in its Work header.
#include <string>

namespace tavrine::app {

// Enter on an empty date, file or office choice.
inline const std::string kNoFileNameSelected = "No File Name is selected...";
inline const std::string kNoDatesToGenerate = "No Data exists for this date to Generate TTUM File...";
inline const std::string kNoTransactionsForDay = "No Transactions is avaialble for this date...";
inline const std::string kProcessingPleaseWait = "Processing please wait...";

}  // namespace tavrine::app
