#pragma once
// Message box titles that several windows show.
#include <string>

namespace tavrine::app {

inline const std::string kUtilityTitle = "DV - Utility";
inline const std::string kInfoDoneTitle = "Info Done";
inline const std::string kInfoDataTitle = "Info Data";
inline const std::string kInfoTitle = "Info";
inline const std::string kMessageTitle = "Message";
// The program's own name, used where a message carries the application's title.
inline const std::string kApplicationTitle = "Tavrine Bridge Tool";

}  // namespace tavrine::app
