/*
 * Window for mapping a post office to a SOL ID. The person picks an office in the combo box, its
 * code and database name are shown, a SOL ID is typed and Update writes the mapping. Pressing
 * Enter in the combo box checks the office and, for a non-head office, that the head office is
 * already mapped. Focus entering and leaving the SOL ID box shows the office and validates the SOL
 * ID. closeOnActivate_ and refusedOnLeave_ carry state from one event to the next.
 */
#include "cycle/officemap/FrmMapped.h"

#include <utility>

#include "app/mainwin/MainMenu.h"
#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Text.h"
#include "cycle/officemap/OfficeMapWork.h"

namespace tavrine::cycle {

using forms::ControlKind;
using namespace officemap;

FrmMapped::FrmMapped(app::Session& session, forms::Dialogs& dialogs, forms::Form& mainWindow)
    : CycleWindow("FrmMapped", "Mapping CBS offices", session, dialogs, DayAccess::Writes), mainWindow_(mainWindow) {
    add(forms::makeControl("Label4", ControlKind::Label, "Postoffice Name :"));
    add(forms::makeControl(ctl::kOffice, ControlKind::ComboBox));
    add(forms::makeControl("Label1", ControlKind::Label, "Dorvani Post Code"));
    add(forms::makeControl(ctl::kOfficeCode, ControlKind::Label));
    add(forms::makeControl("Label3", ControlKind::Label, "Database Name"));
    add(forms::makeControl(ctl::kDatabase, ControlKind::Label));
    add(forms::makeControl("Label6", ControlKind::Label, "SOL ID"));
    add(forms::makeControl(ctl::kSolId, ControlKind::TextBox));
    add(forms::makeControl(ctl::kUpdate, ControlKind::Button, "Update"));
    addExit();
    // Both start disabled; chooseOffice enables the SOL ID box, and entering or leaving it enables
    // Update.
    control(ctl::kUpdate).enabled = false;
    control(ctl::kSolId).enabled = false;

    onActivate = [this] {
        // fillOffices sets this flag when nothing is left to map, so the window closes the next
        // time it is activated rather than during loading.
        if (closeOnActivate_) close();
    };
    control(ctl::kOffice).onEnter = [this] { chooseOffice(); };
    control(ctl::kSolId).onFocusIn = [this] { enterSolId(); };
    control(ctl::kSolId).onFocusOut = [this] { leaveSolId(); };
    control(ctl::kUpdate).onClick = [this] { update(); };
}

void FrmMapped::loaded() { fillOffices(false); }

void FrmMapped::fillOffices(bool afterUpdate) {
    auto& offices = control(ctl::kOffice);
    offices.items = officesToMap(sql_, afterUpdate);
    offices.selected = -1;
    offices.text.clear();
    if (offices.items.empty()) {
        dialogs().info(kNothingToMap, app::kInfoDataTitle);
        offices.enabled = false;
        // After an update, update() itself disables the button.
        if (!afterUpdate) control(ctl::kUpdate).enabled = false;
        closeOnActivate_ = true;
        return;
    }
    offices.selected = 0;
    offices.text = offices.items.front();
    offices.enabled = true;
    // Clears the SOL ID typed for the office just mapped.
    if (afterUpdate) control(ctl::kSolId).text.clear();
}

void FrmMapped::showOffice(const officemap::OfficeShown& office) {
    control(ctl::kOfficeCode).caption = office.code;
    control(ctl::kDatabase).caption = office.database;
}

void FrmMapped::clearShownOffice() {
    control(ctl::kOfficeCode).caption.clear();
    control(ctl::kDatabase).caption.clear();
}

void FrmMapped::refuseOffice(const std::string& message) {
    dialogs().info(message, app::kMessageTitle);
    control(ctl::kOffice).enabled = true;
    setFocus(ctl::kOffice);
}

void FrmMapped::chooseOffice() {
    const std::string office = trimmed(control(ctl::kOffice).text);
    if (office.empty()) {
        refuseOffice(app::kNoFileNameSelected);
        return;
    }
    run([this, &office] {
        const auto shown = findOffice(sql_, office);
        // When no office matches, nothing is shown and the SOL ID box stays disabled.
        if (!shown) return;
        showOffice(*shown);
        // A non-head office is refused until the head office is mapped; the labels it just filled
        // are cleared and focus goes back to the combo box.
        if (!shown->headOffice) {
            const HeadOfficeState head = headOfficeState(sql_);
            if (head != HeadOfficeState::Mapped) {
                clearShownOffice();
                refuseOffice(head == HeadOfficeState::Missing ? kNoHeadOffice : kHeadOfficeFirst);
                return;
            }
        }
        control(ctl::kSolId).enabled = true;
        setFocus(ctl::kSolId);
    });
}

void FrmMapped::enterSolId() {
    const std::string office = trimmed(control(ctl::kOffice).text);
    if (office.empty()) {
        refuseOffice(app::kNoFileNameSelected);
        return;
    }
    run([this, &office] {
        // Refreshes the labels from the current combo text each time focus enters, so a changed
        // choice is picked up.
        const auto shown = officeLabels(sql_, office);
        if (!shown) return;
        showOffice(*shown);
        control(ctl::kUpdate).enabled = true;
    });
}

bool FrmMapped::solIdAccepted(bool tell) {
    const SolIdProblem problem = checkSolId(control(ctl::kSolId).text);
    if (problem == SolIdProblem::None) return true;
    // NotANumber gets kOnlyNumbers; every other problem gets kEightCharacters.
    if (tell) dialogs().info(problem == SolIdProblem::NotANumber ? kOnlyNumbers : kEightCharacters, app::kInfoDataTitle);
    setFocus(ctl::kSolId);
    return false;
}

void FrmMapped::leaveSolId() {
    // Moving to Exit skips the check, so the window can be left with an invalid SOL ID.
    if (focus() == ctl::kExit) return;
    // Remembered so that update does not repeat the message when focus left the box for the Update
    // button.
    refusedOnLeave_ = !solIdAccepted(true);
    if (refusedOnLeave_) return;
    control(ctl::kUpdate).enabled = true;
    setFocus(ctl::kUpdate);
}

void FrmMapped::update() {
    // Leaving the box for the button has already told the person what is wrong.
    const bool told = std::exchange(refusedOnLeave_, false);
    if (!solIdAccepted(!told)) return;
    // The mapping uses the code shown in the label, not the combo text.
    const std::string code = trimmed(control(ctl::kOfficeCode).caption);
    if (code.empty()) {
        refuseOffice(app::kNoFileNameSelected);
        return;
    }
    control(ctl::kUpdate).enabled = false;
    run([this, &code] {
        mapOffice(sql_, code, control(ctl::kSolId).text);
        dialogs().info(kUpdated, app::kInfoDataTitle);
        clearShownOffice();
        fillOffices(true);
        control(ctl::kSolId).enabled = false;
        control(ctl::kUpdate).enabled = false;
        // The head-office menu entries become usable only once the head office is mapped.
        if (headOfficeMapped(sql_)) app::enableHeadOfficeEntries(mainWindow_);
    }, {.writes = true});
}

void FrmMapped::leaving() {
    // A value that passes the leave check, so that closing never stops on it.
    control(ctl::kSolId).text = "12345678";
}

}  // namespace tavrine::cycle
