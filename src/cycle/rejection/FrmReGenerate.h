#pragma once
// "Generate TTUM File" opened from "Reject Transactions": rejects the staged lines of core-banking
// accounts the bank refused, one account at a time with a fixed reason, then writes the
// extraction date's TTUM files again without them.
#include <filesystem>
#include <string>
#include <vector>

#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace rejection::ctl {
inline constexpr const char* kDateLabel = window::ctl::kDateLabel;
inline constexpr const char* kDate = window::ctl::kDate;
inline constexpr const char* kNumberLabel = "Label1";
inline constexpr const char* kNumber = "TxtNumber";
inline constexpr const char* kOldAccountLabel = "Label2";
inline constexpr const char* kOldAccount = "LblSanNumber";
inline constexpr const char* kAmountLabel = "Label3";
inline constexpr const char* kAmount = "LblAmt";
inline constexpr const char* kReasonLabel = "Label5";
inline constexpr const char* kReason = "CmbReason";
inline constexpr const char* kOk = "CmdOK";
inline constexpr const char* kRegenerate = "CmdView";
inline constexpr const char* kExit = window::ctl::kExit;
}  // namespace rejection::ctl

class FrmReGenerate : public CycleWindow {
public:
    FrmReGenerate(app::Session& session, forms::Dialogs& dialogs);

    // Lines rejected by the last OK (0 when it refused or failed).
    std::int64_t linesRejected() const { return linesRejected_; }
    // The TTUM files the last Re_Generate wrote.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    void loaded() override;
    void dateEntered();
    void checkNumber();
    void reasonEntered();
    void ok();
    void regenerate();

    bool checking_ = false;
    std::int64_t linesRejected_ = 0;
    std::vector<std::filesystem::path> written_;
};

// What a person does to reject an account's lines: picks the date, Enter, types the number,
// Enter, picks the reason, Enter, OK. True when lines were rejected.
bool rejectAsOperator(FrmReGenerate& window, const std::string& dayFirstDate, const std::string& number,
                      const std::string& reason);
// Picks the date (the first offered when none is given) and presses Re_Generate; the files written.
std::vector<std::filesystem::path> regenerateAsOperator(FrmReGenerate& window, const std::string& dayFirstDate = {});

}  // namespace tavrine::cycle
