#pragma once
// Message box titles that several windows show.
#include <string>

namespace tavrine::app {

inline const std::string kUtilityTitle = "DV - Utility";
inline const std::string kInfoDoneTitle = "Info Done";
inline const std::string kInfoDataTitle = "Info Data";
inline const std::string kInfoTitle = "Info";
inline const std::string kMessageTitle = "Message";
inline const std::string kDataTransferTitle = "Data transfer";
inline const std::string kExportNicDataTitle = "Export NIC Data";

// Captions two windows share.
inline const std::string kGenerateTtumCaption = "Generate TTUM File";
inline const std::string kTransactionDayCaption = "Transaction wise  report for a Day";
// The program's own name, used where a message carries the application's title.
inline const std::string kApplicationTitle = "Tavrine Bridge Tool";

}  // namespace tavrine::app
