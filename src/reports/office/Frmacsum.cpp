/*
 * Account summary and detail window for one financial year. The combo offers 2012 to 2017 with
 * 2012 preselected but accepts typed text. Entering a year checks it with year(), writes the
 * following year into the note label and enables OK. OK needs the note to be set, checks the
 * combo's year again, and disables the inputs while the report runs. If nothing is shown it gives
 * a message; it re-enables the inputs and closes only after a shown report.
 */
#include "reports/office/Frmacsum.h"

#include <charconv>

#include "app/shell/Titles.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office {

using forms::ControlKind;
using forms::makeControl;

Frmacsum::Frmacsum(app::Session& session, forms::Dialogs& dialogs)
    : OfficeWindow("Frmacsum", "Kolva Account Summary /  Detail", session, dialogs) {
    addDate(ctl::kFromLabel, " Date", ctl::kFrom, false);
    addCombo("Period From", true, kBlankYear, [this] { yearEntered(); });
    auto& years = control(ctl::kCombo);
    years.items = {"2012", "2013", "2014", "2015", "2016", "2017"};
    years.selected = 0;
    years.text = "2012";
    add(makeControl(ctl::kNote, ControlKind::Label));
    addChoices("Report By", {{ctl::kOption1, "Summary"}, {ctl::kOption2, "Detailed"}}, ctl::kOption1);
    add(makeControl(ctl::kUseNote, ControlKind::Label,
                    "Use  Enter Key for moving between  Fields and  this report  will   show   only  for   the  "
                    "transactions  done through Zuvo channel ie. the transactions done in Manual will not come in "
                    "this report"));
    addButtons();
    control(ctl::kOk).enabled = false;
    control(ctl::kOk).onClick = [this] { ok(); };
}

// Accepts only text of exactly four characters that from_chars reads completely as an int. For
// example, "2015" gives 2015, while "15", "2015a" and " 2015" give a message and nullopt.
std::optional<int> Frmacsum::year() {
    const std::string typed = comboText();
    int value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error == std::errc{} && end == typed.data() + typed.size() && typed.size() == 4) return value;
    dialogs().info(kYearNotNumber, app::kMessageTitle);
    control(ctl::kCombo).enabled = true;
    setFocus(ctl::kCombo);
    return std::nullopt;
}

void Frmacsum::yearEntered() {
    const auto from = year();
    if (!from) return;
    // For 2015 the note reads " - 2016", the end of the April-to-March year.
    control(ctl::kNote).caption = " - " + std::to_string(*from + 1);
    control(ctl::kOk).enabled = true;
    setFocus(ctl::kOption1);
}

// One switch for OK, both options and the combo, used around the report run.
void Frmacsum::enableInputs(bool enabled) {
    for (const char* name : {ctl::kOk, ctl::kOption1, ctl::kOption2, ctl::kCombo}) control(name).enabled = enabled;
}

void Frmacsum::ok() {
    // An empty note means no year has been entered since the window opened, so OK is disabled
    // again until one is.
    if (control(ctl::kNote).caption.empty()) {
        dialogs().info(kNoToYear, app::kMessageTitle);
        control(ctl::kCombo).enabled = true;
        setFocus(ctl::kCombo);
        control(ctl::kOk).enabled = false;
        return;
    }
    // The combo is read again here, so the report uses its current text, not the year that set the
    // note.
    const auto from = year();
    if (!from) return;
    // Option1 is the Summary choice, preselected in the constructor.
    const AccountReport kind = chosen() == ctl::kOption1 ? AccountReport::Summary : AccountReport::Detail;
    enableInputs(false);
    bool shown = false;
    const bool done = run([&] {
        shown = show(writeAccountReport(sql_, session_.programFolder, kind, *from));
        if (!shown) dialogs().info(kNoYearData, app::kMessageTitle);
    });
    // Runs whether or not the handler succeeded, so a failed run leaves the window usable.
    enableInputs(true);
    // A run with no data keeps the window open after the message.
    if (done && shown) close();
}

}  // namespace tavrine::reports::office
