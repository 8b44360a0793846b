/*
 * Base of the cycle windows. Loading opens the shared connection and then calls the subclass's
 * loaded() through run. Each handler goes through run, which takes the day's lock for writing
 * steps, disables Exit or shows the wait label when asked, and sends failures down the error path
 * with this window's statements and Exit button. Exit calls leaving() before closing.
 */
#include "cycle/window/CycleWindow.h"

#include <utility>

#include "app/shell/Connect.h"
#include "app/shell/Messages.h"
#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "app/shell/DayLock.h"

namespace tavrine::cycle {

using forms::ControlKind;
using forms::makeControl;

CycleWindow::CycleWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs,
                         DayAccess access)
    : Form(std::move(name), std::move(windowCaption), dialogs), session_(session), access_(access) {
    // Set here so every subclass gets the connect-then-load order without overriding anything.
    onLoad = [this] { connectAndLoad(); };
}

void CycleWindow::addExit(bool closesConnection) {
    // closesConnection is captured by value, so it is fixed when the button is added.
    add(makeControl(exitButton_, ControlKind::Button, "Exit")).onClick = [this, closesConnection] {
        exit(closesConnection);
    };
}

void CycleWindow::addDateCombo(std::function<void()> chosen) {
    add(makeControl(window::ctl::kDateLabel, ControlKind::Label, "Extracted Date"));
    auto& date = add(makeControl(window::ctl::kDate, ControlKind::ComboBox));
    date.editable = false;
    date.onEnter = [this, chosen = std::move(chosen)] {
        auto& combo = control(window::ctl::kDate);
        // Whitespace-only text counts as empty; the box is re-enabled and focused so a date can be
        // picked.
        if (trimmed(combo.text).empty()) {
            dialogs().info(app::kNoFileNameSelected, app::kMessageTitle);
            combo.enabled = true;
            setFocus(window::ctl::kDate);
            return;
        }
        chosen();
    };
}

void CycleWindow::addWaitLabel(const char* name, std::string text) {
    waitLabel_ = name;
    add(makeControl(name, ControlKind::Label, std::move(text))).visible = false;
}

bool CycleWindow::fillDates(const std::vector<std::chrono::year_month_day>& days, const std::string& noDates) {
    auto& date = control(window::ctl::kDate);
    date.items.clear();
    // Shown as dd/mm/yyyy by dayFirst; chosenDate parses the same form back.
    for (const auto& day : days) date.items.push_back(dayFirst(day));
    if (date.items.empty()) {
        dialogs().info(noDates, app::kInfoDataTitle);
        date.enabled = false;
        return false;
    }
    // The first date is preselected, which updateAsOperator relies on when given no date.
    date.selected = 0;
    date.text = date.items.front();
    date.enabled = true;
    return true;
}

bool CycleWindow::fillDates(const std::string& statement, const std::string& noDates) {
    std::vector<std::chrono::year_month_day> days;
    for (const auto& row : sql_.rows(statement).rows)
        if (!row.at(0).isNull()) days.push_back(dateOf(row.at(0).asDateTime()));
    return fillDates(days, noDates);
}

std::optional<std::chrono::year_month_day> CycleWindow::chosenDate() const {
    return parseDayFirst(trimmed(control(window::ctl::kDate).text));
}

bool CycleWindow::run(const std::function<void()>& work, const Step& step) {
    // A writing step holds the day's lock for as long as it runs (a step inside it already has it).
    std::optional<app::DayLock> lock;
    // The lock is taken only for a writing step, in a Writes window, when no enclosing step holds
    // it. A refused lock returns false before any work runs.
    if (step.writes && access_ == DayAccess::Writes && !lockHeld_ && !takeDayLock(lock)) return false;
    // Holding restores lockHeld_ on every way out of run, a throw included. A nested run sees true
    // and skips locking, and `lock` lives until this call returns.
    struct Holding {
        bool& held;
        bool before;
        ~Holding() { held = before; }
    } holding{lockHeld_, lockHeld_};
    if (lock) lockHeld_ = true;
    if (step.holdExit) control(exitButton_).enabled = false;
    if (!step.wait.empty()) showWait(step.wait);
    // A copy, so the statements and Exit button filled in here never change the window's
    // errorPath.
    app::ErrorPath path = errorPath;
    path.statements = &sql_;
    path.exitButton = exitButton_;
    const bool done = app::runHandler(*this, path, work);
    // Restored whether or not the work succeeded, since runHandler reports failure through its
    // result.
    if (!step.wait.empty()) hideWait();
    if (step.holdExit) control(exitButton_).enabled = true;
    return done;
}

void CycleWindow::showWait(const std::string& text) {
    auto& label = control(waitLabel_);
    label.caption = text;
    label.visible = true;
    refresh();
}

void CycleWindow::hideWait() {
    auto& label = control(waitLabel_);
    label.visible = false;
    label.caption.clear();
}

void CycleWindow::connectAndLoad() {
    // Connecting passes no Step, so no lock is taken; loaded() runs only after a successful
    // connection.
    const app::ErrorPath path{.statements = &sql_, .exitButton = exitButton_};
    const bool connected = app::runHandler(*this, path, [this] { app::connectShared(session_, sql_); });
    if (connected) run([this] { loaded(); });
}

void CycleWindow::exit(bool closesConnection) {
    leaving();
    if (closesConnection) session_.closeConnection();
    close();
}

bool CycleWindow::takeDayLock(std::optional<app::DayLock>& lock) {
    // Building the DayLock may fail to reach the server. runHandler reports that and `lock` stays
    // empty, so `lock->` is used only when reached is true.
    const bool reached = app::runHandler(*this, {.exitButton = exitButton_}, [&] { lock.emplace(session_, name()); });
    if (!reached) return false;
    if (lock->held()) return true;
    dialogs().stop(app::dayLockRefusal(name(), *lock->refusedBy()), app::kInfoDataTitle);
    return false;
}

}  // namespace tavrine::cycle
