#include "catalogue/ProgramWindows.h"

#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/officemap/FrmMapped.h"
#include "reports/ftostatus/FtoStatusWindows.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    windows.add("FrmFTOStatusF", [](const app::WindowContext& c) {
        return std::make_unique<reports::ftostatus::FrmFTOStatusF>(c.session, c.dialogs);
    });
    windows.add("FrmFTOStatus", [](const app::WindowContext& c) {
        return std::make_unique<reports::ftostatus::FrmFTOStatus>(c.session, c.dialogs);
    });
    windows.add("FrmPFMSStatus", [](const app::WindowContext& c) {
        return std::make_unique<reports::ftostatus::FrmPFMSStatus>(c.session, c.dialogs);
    });
    windows.add("e_FrmPFMSStatus", [](const app::WindowContext& c) {
        return std::make_unique<reports::ftostatus::e_FrmPFMSStatus>(c.session, c.dialogs);
    });
    windows.add("FrmMapped", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmMapped>(c.session, c.dialogs, c.mainWindow);
    });
    windows.add("Frmzalkolva", [](const app::WindowContext& c) {
        return std::make_unique<cycle::Frmzalkolva>(c.session, c.dialogs);
    });
    return windows;
}

}  // namespace tavrine::catalogue
