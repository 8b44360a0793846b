#pragma once
// The account status window: Update A/c No. corrects today's rejected lines and splits the
// eligible ones into upload files; the window then only closes.
#include <optional>

#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace correction::ctl {
inline constexpr const char* kNote = "Label1";
inline constexpr const char* kDateLabel = "Label4";
inline constexpr const char* kProgress = "Label3";
inline constexpr const char* kUpdate = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace correction::ctl

inline const std::string kCorrectionCaption = "Update Status of Account Numbers";

class FrmCorrectAcNo : public CycleWindow {
public:
    FrmCorrectAcNo(app::Session& session, forms::Dialogs& dialogs);
    // The number of upload files the split made; none before a run and after a failure.
    std::optional<int> files() const { return files_; }

private:
    void update();

    std::optional<int> files_;
};

}  // namespace tavrine::cycle
