#pragma once
// The TTUM generation window: pick an extraction date, Enter, Generate; the window then only
// closes.
#include <filesystem>
#include <vector>

#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "forms/Form.h"

namespace tavrine::cycle {

namespace generate {
inline constexpr const char* kDateCaption = "Label4";
inline constexpr const char* kDate = "cc3";
inline constexpr const char* kProgress = "LblProgress";
inline constexpr const char* kGenerate = "CmdView";
inline constexpr const char* kExit = "CmdExit";
}  // namespace generate

inline constexpr const char* kGenerateCaption = "Generate TTUM File";

class FrmGenerate : public forms::Form {
public:
    FrmGenerate(app::Session& session, forms::Dialogs& dialogs);
    // The TTUM files the last run wrote.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    void loadDates();
    void dateEntered();
    void generate();

    app::Session& session_;
    app::StatementRunner sql_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace tavrine::cycle
