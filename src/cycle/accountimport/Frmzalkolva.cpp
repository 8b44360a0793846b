/*
 * Walks the person through a fixed order of steps to import the bank's account workbook: pick the
 * office, press Enter, choose the mode, pick the file, press Ok. Each step enables only the next
 * control. loaded fills the office list and disables the rest. chooseOffice turns on the modes and
 * "...", and browse turns on Ok. upload checks the name, and runImport passes the office, path and
 * New choice to importAccounts inside run, then removes the sheet link from the local store. A
 * Reported outcome closes the window; any other outcome sends the person back to the office
 * choice.
 */
#include "cycle/accountimport/Frmzalkolva.h"

#include "app/settings/LocalStore.h"
#include "app/settings/LocalWorkTables.h"
#include "app/shell/Titles.h"
#include "common/Text.h"
#include "cycle/accountimport/AccountImportStatements.h"
#include "cycle/accountimport/AccountImportWork.h"

namespace tavrine::cycle {

using forms::ControlKind;
using namespace accountimport;

Frmzalkolva::Frmzalkolva(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("Frmzalkolva", "Importing Tavrine Excel Data ", session, dialogs, DayAccess::Writes) {
    add(forms::makeControl("Label2", ControlKind::Label,
                           "Old Dorvani Post savings account to new Tavrine account mapping from the bank"));
    add(forms::makeControl("Label4", ControlKind::Label, "Postoffice Name :"));
    add(forms::makeControl(ctl::kOffice, ControlKind::ComboBox));
    add(forms::makeControl(ctl::kModes, ControlKind::Frame, "Tavrine Upload"));
    add(forms::makeControl(ctl::kNew, ControlKind::OptionButton, "New")).place.parent = ctl::kModes;
    auto& append = add(forms::makeControl(ctl::kAppend, ControlKind::OptionButton, "Append"));
    append.place.parent = ctl::kModes;
    // Append is checked from the start, so the request's New flag is false unless New is clicked
    // after Enter.
    append.checked = true;
    add(forms::makeControl(ctl::kPath, ControlKind::TextBox));
    add(forms::makeControl(ctl::kBrowse, ControlKind::Button, "..."));
    add(forms::makeControl(ctl::kOk, ControlKind::Button, "&Ok"));
    addExit();
    addWaitLabel(ctl::kProgress, kProcessing);

    control(ctl::kOffice).onEnter = [this] { chooseOffice(); };
    control(ctl::kBrowse).onClick = [this] { browse(); };
    control(ctl::kOk).onClick = [this] { upload(); };
}

void Frmzalkolva::loaded() {
    // The first column of each mapped office row, trimmed, becomes one combo item.
    const app::Rows offices = sql_.rows(mappedOffices());
    auto& combo = control(ctl::kOffice);
    combo.items.clear();
    for (const auto& row : offices.rows) combo.items.push_back(trimmed(row.at(0).toText()));
    // Ok, "..." and the path stay off until an office has been entered, which enforces the order
    // of steps.
    for (const char* name : {ctl::kOk, ctl::kBrowse, ctl::kPath}) control(name).enabled = false;
    control(ctl::kPath).text.clear();
    // With no mapped office the combo is disabled too, so only Exit remains.
    if (combo.items.empty()) {
        dialogs().info(kNoMappedOffice, app::kInfoDataTitle);
        combo.enabled = false;
        return;
    }
    combo.selected = 0;
    combo.text = combo.items.front();
    combo.enabled = true;
    control(ctl::kNew).enabled = false;
    control(ctl::kAppend).enabled = false;
}

void Frmzalkolva::chooseOffice() {
    // Enter on blank office text refuses and puts the focus back on the combo.
    if (trimmed(control(ctl::kOffice).text).empty()) {
        dialogs().info(kNoOfficeChosen, app::kMessageTitle);
        control(ctl::kOffice).enabled = true;
        setFocus(ctl::kOffice);
        return;
    }
    control(ctl::kNew).enabled = true;
    control(ctl::kAppend).enabled = true;
    // Every Enter resets the mode to Append, so New has to be chosen after Enter;
    // importThroughWindow clicks it in that order.
    control(ctl::kNew).checked = false;
    control(ctl::kAppend).checked = true;
    control(ctl::kBrowse).enabled = true;
}

void Frmzalkolva::browse() {
    // The path is cleared before the picker opens, and a cancelled pick returns before Ok is
    // enabled.
    control(ctl::kPath).text.clear();
    const auto chosen = dialogs().pickFile(kWorkbookFilter);
    if (!chosen) return;
    control(ctl::kPath).text = std::filesystem::absolute(*chosen).string();
    // "..." is switched off, so the chosen workbook stays fixed until a refusal or a reset.
    control(ctl::kBrowse).enabled = false;
    control(ctl::kOk).enabled = true;
    setFocus(ctl::kOk);
}

// The person may choose another workbook at once.
void Frmzalkolva::refuseWorkbook(const std::string& message) {
    dialogs().info(message, app::kDataTransferTitle);
    // Ok and the path were switched off by upload and stay off, so a new pick is needed before Ok
    // works again.
    control(ctl::kBrowse).enabled = true;
    setFocus(ctl::kBrowse);
}

void Frmzalkolva::upload() {
    // Ok is disabled before anything else, so a second click cannot start another import, even
    // when the workbook is refused.
    control(ctl::kOk).enabled = false;
    control(ctl::kPath).enabled = false;
    const std::string path = trimmed(control(ctl::kPath).text);
    if (path.empty()) return refuseWorkbook(kNoWorkbook);
    // Only the last three characters are compared, case-sensitively. "book.xls" passes, while
    // "book.xlsx" (ends in "lsx") and "BOOK.XLS" are refused.
    if (path.size() < 3 || path.substr(path.size() - 3) != "xls") return refuseWorkbook(kNotAWorkbookName);
    runImport(path);
}

void Frmzalkolva::runImport(const std::string& path) {
    // If the run body never assigns outcome, it stays Reset and the window falls through to
    // resetChoice.
    ImportOutcome outcome = ImportOutcome::Reset;
    lastOutcome_.reset();
    // The store lives outside the lambda so that the sheet link can still be removed after run,
    // provided open succeeded.
    std::optional<app::LocalStore> store;
    run([&] {
        store.emplace(app::LocalStore::open(session_.programFolder));
        app::LocalWorkTables tables(*store);
        const ImportPlace place{sql_, tables, dialogs(), session_, [this](const std::string& step) { showWait(kProcessing + " " + step); }};
        const ImportRequest request{control(ctl::kOffice).text, path, control(ctl::kNew).checked};
        outcome = importAccounts(place, request);
        lastOutcome_ = outcome;
    }, {.writes = true, .wait = kProcessing});
    if (store) {
        try {
            app::LocalWorkTables(*store).unlinkSheet();
        } catch (const app::LocalStoreError&) {
            // The next import replaces the link all the same.
        }
    }
    // Only Reported closes the window; every other outcome resets the choices.
    if (outcome == ImportOutcome::Reported) {
        close();
        return;
    }
    resetChoice();
}

// Ok stays disabled here, so the sequence starts again from Enter on the office.
void Frmzalkolva::resetChoice() {
    control(ctl::kPath).text.clear();
    control(ctl::kBrowse).enabled = false;
    control(ctl::kNew).enabled = false;
    control(ctl::kAppend).enabled = false;
    control(ctl::kExit).enabled = true;
    control(ctl::kOffice).enabled = true;
}

// Replays the person's steps in order. A failed click on "..." or Ok returns none without reading
// the outcome.
std::optional<ImportOutcome> importThroughWindow(Frmzalkolva& window, const std::string& office, bool replaceMap) {
    window.select(ctl::kOffice, office);
    window.pressEnter(ctl::kOffice);
    if (replaceMap) window.click(ctl::kNew);
    if (!window.click(ctl::kBrowse) || !window.click(ctl::kOk)) return std::nullopt;
    return window.lastOutcome();
}

}  // namespace tavrine::cycle
