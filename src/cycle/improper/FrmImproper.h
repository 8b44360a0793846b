#pragma once
// "Correcting Improper Processing": repairs, in one press, the FTOs an interrupted
// processed-data update left half done; after success the program ends.
#include <optional>

#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "cycle/improper/ImproperWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace improper::ctl {
inline constexpr const char* kTodayLabel = "Label1";
inline constexpr const char* kToday = "Label2";
inline constexpr const char* kNotice = "Label3";
inline constexpr const char* kSolve = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace improper::ctl

inline const std::string kImproperCaption = "Correcting Improper Processing";

class FrmImproper : public CycleWindow {
public:
    FrmImproper(app::Session& session, forms::Dialogs& dialogs, app::Shell& shell);

    // What the last Solve changed; none before one completed.
    const std::optional<improper::RepairChanges>& changes() const { return changes_; }

private:
    void solve();

    app::Shell& shell_;
    std::optional<improper::RepairChanges> changes_;
};

}  // namespace tavrine::cycle
