#pragma once
// What every payment-cycle window shares: the shared connection opened on loading and closed by
// Exit with the window, the one error path of its handlers, the day-date combo box and the
// "Processing please wait" label. A window adds only its own controls and work.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/HandlerErrors.h"
#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "app/shell/DayLock.h"
#include "forms/Form.h"

namespace tavrine::cycle {

namespace window::ctl {
inline constexpr const char* kDateLabel = "Label4";
inline constexpr const char* kDate = "cc3";
inline constexpr const char* kExit = "CmdExit";
}  // namespace window::ctl

// Whether a window changes the day's data; one that does works under the day's lock.
enum class DayAccess { Reads, Writes };

// How one handler runs besides the error path.
struct Step {
    // Changes the day's data: runs only under the day's lock (see CycleWindow::takeDayLock).
    bool writes = false;
    // Shown in the wait label while the work runs; the label is hidden again afterwards.
    std::string wait;
    // Exit is disabled while the work runs and enabled again when it ends.
    bool holdExit = false;
};

class CycleWindow : public forms::Form {
public:
    CycleWindow(std::string name, std::string windowCaption, app::Session& session, forms::Dialogs& dialogs,
                DayAccess access);

    DayAccess access() const { return access_; }

protected:
    // The Exit button. It closes the shared connection with the window unless told to keep it.
    void addExit(bool closesConnection = true);
    // The day-date combo box with its "Extracted Date" label; Enter on it with no date shows
    // app::kNoFileNameSelected and returns the focus to it, otherwise calls `chosen`.
    void addDateCombo(std::function<void()> chosen);
    // The wait label, hidden until a step shows it.
    void addWaitLabel(const char* name, std::string text = {});

    // Fills the date combo box with `days` (dd/mm/yyyy), the first chosen; with none, tells
    // `noDates` under app::kInfoDataTitle and disables the box. True when there are dates.
    bool fillDates(const std::vector<std::chrono::year_month_day>& days, const std::string& noDates);
    // The same with the non-empty dates in the first column of `statement`.
    bool fillDates(const std::string& statement, const std::string& noDates);
    // The date chosen in the combo box; none when its text is no dd/mm/yyyy date.
    std::optional<std::chrono::year_month_day> chosenDate() const;

    // Runs `work` on the window's error path; true when it finished without a failure.
    bool run(const std::function<void()>& work, const Step& step = {});
    void showWait(const std::string& text);
    void hideWait();

    // Called on loading once the connection is open (on the error path); nothing by default.
    virtual void loaded() {}
    // Called by Exit before the connection and the window close.
    virtual void leaving() {}

    // The window's error path: the hint, the order of the message, the advice and what to do
    // afterwards. The statements and the Exit button are the base's.
    app::ErrorPath errorPath;

    app::Session& session_;
    app::StatementRunner sql_;
    // The name of the window's Exit button ("CmdExit" unless the window names it otherwise).
    const char* exitButton_ = window::ctl::kExit;

private:
    void connectAndLoad();
    void exit(bool closesConnection);
    // Takes the day's lock for a writing step; false, after telling why, when another window
    // holds it or the server cannot be reached.
    bool takeDayLock(std::optional<app::DayLock>& lock);

    DayAccess access_;
    bool lockHeld_ = false;
    std::string waitLabel_;
};

}  // namespace tavrine::cycle
