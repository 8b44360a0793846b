#include "catalogue/ProgramWindows.h"

#include "reports/processing/FrmLedger.h"
#include "reports/processing/FrmPending.h"
#include "reports/processing/FrmProcessed.h"
#include "reports/processing/FrmTransaction_day.h"
#include "reports/processing/FrmTransaction_per.h"
#include "reports/processing/FrmUnProcessed.h"
#include "reports/processing/Frm_sum_TTUM.h"
#include "reports/processing/Frmrecdrpt.h"

namespace tavrine::catalogue {

namespace {

template <class Window>
app::WindowFactory processingReport() {
    return [](const app::WindowContext& c) { return std::make_unique<Window>(c.session, c.dialogs); };
}

}  // namespace

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;
    windows.add("Frmrecdrpt", processingReport<reports::processing::Frmrecdrpt>());
    windows.add("FrmProcessed", processingReport<reports::processing::FrmProcessed>());
    windows.add("FrmUnProcessed", processingReport<reports::processing::FrmUnProcessed>());
    windows.add("FrmPending", processingReport<reports::processing::FrmPending>());
    windows.add("FrmTransaction_day", processingReport<reports::processing::FrmTransaction_day>());
    windows.add("FrmTransaction_per", processingReport<reports::processing::FrmTransaction_per>());
    windows.add("Frm_sum_TTUM", processingReport<reports::processing::Frm_sum_TTUM>());
    windows.add("FrmLedger", processingReport<reports::processing::FrmLedger>());
    return windows;
}

}  // namespace tavrine::catalogue
