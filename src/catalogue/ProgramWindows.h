#pragma once
// Every operator window the program has, by window name, for the front ends to hand to the login
// and main windows.
#include "app/shell/WindowCatalogue.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows();

}  // namespace tavrine::catalogue
