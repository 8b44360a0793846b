#include "catalogue/ProgramWindows.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    return windows;
}

}  // namespace tavrine::catalogue
