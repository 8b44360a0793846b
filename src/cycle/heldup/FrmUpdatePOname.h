#pragma once
// "Create of File for Manually processed  FTO": settles by hand the open lines of a held-up FTO
// (dated, flagged or sealed but with lines that never got a status) and closes it.
#include <chrono>
#include <optional>
#include <string>

#include "app/shell/Session.h"
#include "cycle/heldup/HeldUpWork.h"
#include "cycle/window/CycleWindow.h"

namespace tavrine::cycle {

namespace heldup::ctl {
inline constexpr const char* kFtoLabel = "Label5";
inline constexpr const char* kFto = "CCFTO";
inline constexpr const char* kFetch = "CmdBrowse";
inline constexpr const char* kHint = "Label1";
inline constexpr const char* kLines = "LvMasterList";
inline constexpr const char* kReasonLabel = "Label4";
inline constexpr const char* kReason = "cc3";
inline constexpr const char* kReject = "Cmdfin";
inline constexpr const char* kDateLabel = "Label2";
inline constexpr const char* kDate = "DTPFrom";
inline constexpr const char* kNotice = "Label7";
inline constexpr const char* kUpdate = "CmdOk";
inline constexpr const char* kExit = "CmdFinish";
}  // namespace heldup::ctl

inline const std::string kHeldUpCaption = "Create of File for Manually processed  FTO";

// The list columns; the reason column is empty until the row is rejected.
namespace heldup::column {
inline constexpr int kReference = 4;
inline constexpr int kReason = 7;
}  // namespace heldup::column

class FrmUpdatePOname : public CycleWindow {
public:
    FrmUpdatePOname(app::Session& session, forms::Dialogs& dialogs);

    // The message serial of the FTO fetched last; empty when none is.
    const std::string& fetchedSerial() const { return tmsgno_; }
    // Lines settled by the last Update (0 when it refused or failed).
    std::int64_t linesSettled() const { return linesSettled_; }

private:
    void loaded() override;
    void fillFtos(heldup::ListMoment moment);
    void ftoKey(char ch);
    void ftoEntered();
    void fetch();
    void forgetFetched();
    void lineChecked();
    void reasonEntered();
    void reject();
    void update();
    bool processedDateIsValid(std::chrono::year_month_day day);

    std::string tmsgno_;
    std::optional<std::chrono::year_month_day> ttrandate_;
    std::int64_t linesSettled_ = 0;
};

// What a person does to settle a held-up FTO: picks its number, Fetch, checks each rejected
// line with its reason and Reject, sets the processed date and Update, answering the question
// with the dialogs. `rejections` pairs account numbers with reasons. False when the window
// refused (its message was shown).
bool settleAsOperator(FrmUpdatePOname& window, const std::string& ftoNumber, std::chrono::year_month_day day,
                      const std::vector<std::pair<std::string, std::string>>& rejections);

}  // namespace tavrine::cycle
