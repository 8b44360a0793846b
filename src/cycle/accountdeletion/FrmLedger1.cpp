/*
 * Runs the account map deletion window. The operator picks which kind of number to type, Fetch
 * looks up its mapping and fills in the counterpart and SOL ID, and Delete removes every mapping
 * that carries the number after two Yes answers. Controls are switched on and off so that Delete
 * can be used only after a Fetch that found a mapping. backToIdle restores the starting state
 * after a deletion, a failed lookup or an error. deleteAsOperator drives the same controls that a
 * person would.
 */
#include "cycle/accountdeletion/FrmLedger1.h"

#include "app/shell/Connect.h"
#include "app/shell/Titles.h"
#include "text/Trim.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;
using namespace accountdeletion;

FrmLedger1::FrmLedger1(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("FrmLedger1", kAccountDeletionCaption, session, dialogs, DayAccess::Writes) {
    add(makeControl(ctl::kFrame, ControlKind::Frame, "Delete By"));
    auto& byTavrine = add(makeControl(ctl::kByTavrine, ControlKind::OptionButton, "Tavrine Number"));
    byTavrine.place.parent = ctl::kFrame;
    auto& byDorvani = add(makeControl(ctl::kByDorvani, ControlKind::OptionButton, "DorvaniPost Numer"));
    byDorvani.place.parent = ctl::kFrame;
    // The Dorvani number is the kind chosen when the window opens.
    byDorvani.checked = true;
    add(makeControl(ctl::kNumberLabel, ControlKind::Label, "A/c Number"));
    add(makeControl(ctl::kNumber, ControlKind::TextBox));
    add(makeControl(ctl::kCounterpartLabel, ControlKind::Label, "A/c Number1"));
    add(makeControl(ctl::kCounterpart, ControlKind::TextBox));
    add(makeControl(ctl::kSolIdLabel, ControlKind::Label, "SOLID"));
    add(makeControl(ctl::kSolId, ControlKind::TextBox));
    add(makeControl(ctl::kFetch, ControlKind::Button, "Fetch")).onClick = [this] { fetch(); };
    add(makeControl(ctl::kDelete, ControlKind::Button, "Delete")).onClick = [this] { remove(); };
    addExit();
    // Delete stays off until fetch finds a mapping.
    control(ctl::kDelete).enabled = false;
    // An error inside run() ends in the same reset as a finished deletion.
    errorPath.afterwards = [this] { backToIdle(); };
}

By FrmLedger1::by() const { return control(ctl::kByTavrine).checked ? By::TavrineNumber : By::DorvaniNumber; }

// The labels name the typed number and its counterpart: By::TavrineNumber puts "Tavrine Number"
// over the typed box and "Dorvanipost No." over the counterpart box, and the Dorvani kind swaps
// them.
void FrmLedger1::nameNumbers(By by) {
    const bool tavrine = by == By::TavrineNumber;
    control(ctl::kNumberLabel).caption = tavrine ? "Tavrine Number" : "Dorvanipost No.";
    control(ctl::kCounterpartLabel).caption = tavrine ? "Dorvanipost No." : "Tavrine Number";
}

void FrmLedger1::backToIdle() {
    auto& number = control(ctl::kNumber);
    number.enabled = true;
    number.text.clear();
    control(ctl::kCounterpart).text.clear();
    control(ctl::kSolId).text.clear();
    control(ctl::kDelete).enabled = false;
    control(ctl::kByTavrine).enabled = true;
    control(ctl::kByDorvani).enabled = true;
    control(ctl::kFetch).enabled = true;
}

void FrmLedger1::fetch() {
    run([this] {
        app::ConnectMaster(session_);
        sql_.rebind(session_.db());
        // The boxes are locked before the lookup; backToIdle unlocks the number box again.
        for (const char* name : {ctl::kCounterpart, ctl::kSolId, ctl::kNumber}) control(name).enabled = false;
        const std::string number = text::trimmed(control(ctl::kNumber).text);
        const By kind = by();
        nameNumbers(kind);
        // Only the Tavrine choice locks the option buttons before the lookup; for either kind they
        // are locked once a mapping is found.
        if (kind == By::TavrineNumber) {
            control(ctl::kByTavrine).enabled = false;
            control(ctl::kByDorvani).enabled = false;
        }
        const auto mapping = findMapping(sql_, kind, number);
        if (!mapping) {
            dialogs().plain(kNoSuchAccount, app::kApplicationTitle);
            backToIdle();
            return;
        }
        control(ctl::kCounterpart).text = mapping->counterpart;
        control(ctl::kSolId).text = mapping->solId;
        control(ctl::kDelete).enabled = true;
        // Fetch and the options stay off, so the number and its kind cannot change between the
        // lookup and Delete.
        control(ctl::kFetch).enabled = false;
        control(ctl::kByTavrine).enabled = false;
        control(ctl::kByDorvani).enabled = false;
    });
}

void FrmLedger1::remove() {
    // Reset before run, so a No answer or an error leaves deleted() at zero.
    deleted_ = 0;
    run([this] {
        if (dialogs().ask(kAreYouSure, app::kInfoTitle) == forms::Answer::Yes &&
            dialogs().ask(kConfirmAgain, app::kInfoTitle) == forms::Answer::Yes) {
            // The kind is read again here, but the options have been locked since the fetch, so it
            // is the kind used for the lookup.
            const By kind = by();
            nameNumbers(kind);
            deleted_ = deleteMapping(sql_, kind, text::trimmed(control(ctl::kNumber).text));
            // Only a deletion that removed a mapping is reported as one.
            dialogs().plain(deleted_ > 0 ? kDeleted : kNoSuchAccount, app::kApplicationTitle);
        }
        // Also reached after a No answer, so every Delete click ends back at idle.
        backToIdle();
    }, {.writes = true});
}

bool deleteAsOperator(FrmLedger1& window, By by, const std::string& number) {
    using namespace accountdeletion::ctl;
    if (!window.check(by == By::TavrineNumber ? kByTavrine : kByDorvani, true)) return false;
    if (!window.edit(kNumber, number) || !window.click(kFetch)) return false;
    if (!window.click(kDelete)) return false;
    // True only when that Delete removed at least one mapping, because remove() sets deleted_ to
    // zero before it asks.
    return window.deleted() > 0;
}

}  // namespace tavrine::cycle
