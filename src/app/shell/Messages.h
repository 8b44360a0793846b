#pragma once
// Messages that several windows show; a window's own messages sit in its Work header.
#include <string>

namespace tavrine::app {

// Enter on an empty date, file or office choice.
inline const std::string kNoFileNameSelected = "No File Name is selected...";

}  // namespace tavrine::app
