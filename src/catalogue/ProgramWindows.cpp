#include "catalogue/ProgramWindows.h"

#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/officemap/FrmMapped.h"
#include "reports/ftostatus/FtoStatusWindows.h"
#include "reports/processing/FrmLedger.h"
#include "reports/processing/FrmPending.h"
#include "reports/processing/FrmProcessed.h"
#include "reports/processing/FrmTransaction_day.h"
#include "reports/processing/FrmTransaction_per.h"
#include "reports/processing/FrmUnProcessed.h"
#include "reports/processing/Frm_sum_TTUM.h"
#include "reports/processing/Frmrecdrpt.h"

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
    windows.add("Frmrecdrpt", [](const app::WindowContext& c) { return std::make_unique<reports::processing::Frmrecdrpt>(c.session, c.dialogs); });
    windows.add("FrmProcessed", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmProcessed>(c.session, c.dialogs); });
    windows.add("FrmUnProcessed", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmUnProcessed>(c.session, c.dialogs); });
    windows.add("FrmPending", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmPending>(c.session, c.dialogs); });
    windows.add("FrmTransaction_day", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmTransaction_day>(c.session, c.dialogs); });
    windows.add("FrmTransaction_per", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmTransaction_per>(c.session, c.dialogs); });
    windows.add("Frm_sum_TTUM", [](const app::WindowContext& c) { return std::make_unique<reports::processing::Frm_sum_TTUM>(c.session, c.dialogs); });
    windows.add("FrmLedger", [](const app::WindowContext& c) { return std::make_unique<reports::processing::FrmLedger>(c.session, c.dialogs); });
    return windows;
}

}  // namespace tavrine::catalogue
