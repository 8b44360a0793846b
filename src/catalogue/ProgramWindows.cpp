#include "catalogue/ProgramWindows.h"

#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/update/FrmUpdate.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    windows.add("FrmUpdate", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmUpdate>(c.session, c.dialogs);
    });
    windows.add("FrmTransactionID", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmTransactionID>(c.session, c.dialogs);
    });
    return windows;
}

}  // namespace tavrine::catalogue
