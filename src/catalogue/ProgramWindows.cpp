#include "catalogue/ProgramWindows.h"

#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/update/FrmUpdate.h"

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
    windows.add("FrmReGenerate", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmReGenerate>(c.session, c.dialogs);
    });
    windows.add("FrmUpdate", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmUpdate>(c.session, c.dialogs);
    });
    windows.add("FrmTransactionID", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmTransactionID>(c.session, c.dialogs);
    });
    return windows;
}

}  // namespace tavrine::catalogue
