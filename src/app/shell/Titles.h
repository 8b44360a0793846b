#pragma once
// Message box titles shared by the application shell's windows.
#include <string>

namespace tavrine::app {

inline const std::string kUtilityTitle = "DV - Utility";
inline const std::string kInfoDoneTitle = "Info Done";
// The program's own name, used where a message carries the application's title.
inline const std::string kApplicationTitle = "Tavrine Bridge Tool";

}  // namespace tavrine::app
