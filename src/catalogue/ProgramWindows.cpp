#include "catalogue/ProgramWindows.h"

#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/ttum/FrmGenerate.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    windows.add("FrmWrongcode", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmWrongcode>(c.session, c.dialogs);
    });
    windows.add("FrmCorrectAcNo", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmCorrectAcNo>(c.session, c.dialogs);
    });
    windows.add("FrmGenerate", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmGenerate>(c.session, c.dialogs);
    });
    return windows;
}

}  // namespace tavrine::catalogue
