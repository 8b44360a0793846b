#pragma once
// The TTUM generation window: pick an extraction date, Enter, Generate; the window then only
// closes.
#include <filesystem>
#include <vector>

#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace ttum::ctl {
inline constexpr const char* kDateLabel = window::ctl::kDateLabel;
inline constexpr const char* kDate = window::ctl::kDate;
inline constexpr const char* kProgress = "LblProgress";
inline constexpr const char* kGenerate = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace ttum::ctl

class FrmGenerate : public CycleWindow {
public:
    FrmGenerate(app::Session& session, forms::Dialogs& dialogs);
    // The TTUM files the last run wrote.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    void loaded() override;
    void generate();

    std::vector<std::filesystem::path> written_;
};

}  // namespace tavrine::cycle
