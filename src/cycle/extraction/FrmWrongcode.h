#pragma once
// The extraction window: one press of Exract runs the day's extraction; the window then only
// closes.
#include <optional>

#include "cycle/extraction/ExtractionWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace extraction::ctl {
inline constexpr const char* kTodayCaption = "Label1";
inline constexpr const char* kToday = "Label2";
inline constexpr const char* kInstruction = "Label4";
inline constexpr const char* kWait = "Label3";
inline constexpr const char* kProgress = "Label5";
inline constexpr const char* kExtract = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace extraction::ctl

inline const std::string kExtractionCaption = "Extraction of CBS Data From Kolva";

class FrmWrongcode : public CycleWindow {
public:
    FrmWrongcode(app::Session& session, forms::Dialogs& dialogs);
    // How the run ended; none before a run and after a failure.
    std::optional<extraction::ExtractionEnd> outcome() const { return outcome_; }

private:
    void extract();

    std::optional<extraction::ExtractionEnd> outcome_;
};

}  // namespace tavrine::cycle
