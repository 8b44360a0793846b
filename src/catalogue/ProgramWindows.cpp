#include "catalogue/ProgramWindows.h"

#include "cycle/accountdeletion/FrmLedger1.h"
#include "cycle/accountimport/Frmzalkolva.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/heldup/FrmUpdatePOname.h"
#include "cycle/improper/FrmImproper.h"
#include "cycle/officemap/FrmMapped.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/update/FrmUpdate.h"
#include "exchange/manualpay/Frmxmlfile.h"
#include "exchange/transfer/FrmTransfer.h"
#include "reports/exceptions/FrmDiff.h"
#include "reports/exceptions/FrmDuplicateFTORecd.h"
#include "reports/exceptions/FrmDuplicatePaid.h"
#include "reports/exceptions/FrmFileCreate.h"
#include "reports/exceptions/FrmIncomplete.h"
#include "reports/exceptions/FrmJunk.h"
#include "reports/exceptions/FrmPFMS.h"
#include "reports/exceptions/Frm_Rep_Re_gen.h"
#include "reports/ftostatus/FtoStatusWindows.h"
#include "reports/office/FrmBODetails.h"
#include "reports/office/FrmBODetails1.h"
#include "reports/office/FrmBO_Details.h"
#include "reports/office/Frmacsum.h"
#include "reports/processing/FrmLedger.h"
#include "reports/processing/FrmPending.h"
#include "reports/processing/FrmProcessed.h"
#include "reports/processing/FrmTransaction_day.h"
#include "reports/processing/FrmTransaction_per.h"
#include "reports/processing/FrmUnProcessed.h"
#include "reports/processing/Frm_sum_TTUM.h"
#include "reports/processing/Frmrecdrpt.h"
#include "reports/websites/e_Frmzalkolva.h"

namespace tavrine::catalogue {

app::WindowCatalogue programWindows() {
    app::WindowCatalogue windows;

    // The payment cycle.
    windows.add("FrmMapped", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmMapped>(c.session, c.dialogs, c.mainWindow);
    });
    windows.add<cycle::Frmzalkolva>("Frmzalkolva");
    windows.add<cycle::FrmWrongcode>("FrmWrongcode");
    windows.add<cycle::FrmCorrectAcNo>("FrmCorrectAcNo");
    windows.add<cycle::FrmGenerate>("FrmGenerate");
    windows.add<cycle::FrmReGenerate>("FrmReGenerate");
    windows.add<cycle::FrmUpdate>("FrmUpdate");
    windows.add<cycle::FrmTransactionID>("FrmTransactionID");
    windows.add("FrmImproper", [](const app::WindowContext& c) {
        return std::make_unique<cycle::FrmImproper>(c.session, c.dialogs, c.shell);
    });
    windows.add<cycle::FrmUpdatePOname>("FrmUpdatePOname");
    windows.add<cycle::FrmLedger1>("FrmLedger1");
    windows.add("FrmTransfer", [](const app::WindowContext& c) {
        return std::make_unique<exchange::FrmTransfer>(c.session, c.dialogs, [&shell = c.shell] { shell.endProgram(); });
    });
    windows.add<exchange::Frmxmlfile>("Frmxmlfile");

    // FTO status reports.
    windows.add<reports::ftostatus::FrmFTOStatusF>("FrmFTOStatusF");
    windows.add<reports::ftostatus::FrmFTOStatus>("FrmFTOStatus");
    windows.add<reports::ftostatus::FrmPFMSStatus>("FrmPFMSStatus");
    windows.add<reports::ftostatus::e_FrmPFMSStatus>("e_FrmPFMSStatus");

    // Processing reports.
    windows.add<reports::processing::Frmrecdrpt>("Frmrecdrpt");
    windows.add<reports::processing::FrmProcessed>("FrmProcessed");
    windows.add<reports::processing::FrmUnProcessed>("FrmUnProcessed");
    windows.add<reports::processing::FrmPending>("FrmPending");
    windows.add<reports::processing::FrmTransaction_day>("FrmTransaction_day");
    windows.add<reports::processing::FrmTransaction_per>("FrmTransaction_per");
    windows.add<reports::processing::Frm_sum_TTUM>("Frm_sum_TTUM");
    windows.add<reports::processing::FrmLedger>("FrmLedger");

    // Exception reports.
    windows.add<reports::exceptions::FrmDuplicatePaid>("FrmDuplicatePaid");
    windows.add<reports::exceptions::FrmDuplicateFTORecd>("FrmDuplicateFTORecd");
    windows.add<reports::exceptions::FrmFileCreate>("FrmFileCreate");
    windows.add<reports::exceptions::Frm_Rep_Re_gen>("Frm_Rep_Re_gen");
    windows.add<reports::exceptions::FrmPFMS>("FrmPFMS");
    windows.add<reports::exceptions::FrmIncomplete>("FrmIncomplete");
    windows.add<reports::exceptions::FrmDiff>("FrmDiff");
    windows.add<reports::exceptions::FrmJunk>("FrmJunk");

    // Office and account reports.
    windows.add<reports::office::FrmBO_Details>("FrmBO_Details");
    windows.add<reports::office::FrmBODetails>("FrmBODetails");
    windows.add<reports::office::FrmBODetails1>("FrmBODetails1");
    windows.add<reports::office::Frmacsum>("Frmacsum");

    // Website comparison.
    windows.add<reports::websites::e_Frmzalkolva>("e_Frmzalkolva");
    return windows;
}

}  // namespace tavrine::catalogue
