#include "catalogue/ProgramWindows.h"

#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/officemap/FrmMapped.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    windows.add("FrmMapped", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmMapped>(c.session, c.dialogs, c.mainWindow);
    });
    windows.add("Frmzalkolva", [](const app::WindowContext& c) {
        return std::make_unique<cycle::Frmzalkolva>(c.session, c.dialogs);
    });
    return windows;
}

}  // namespace tavrine::catalogue
