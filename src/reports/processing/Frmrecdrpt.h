#pragma once
// "Data Received for Processing CBS office": the untouched lines of offices with a SOL ID, one
// section per FTO not yet taken up. The window stays open after the report.
#include "app/shell/HandlerErrors.h"
#include "reports/processing/ProcessingWindow.h"

namespace tavrine::reports::processing {

namespace ctl {
inline constexpr const char* kView = "CmdView";
inline constexpr const char* kTodayLabel = "Label1";
inline constexpr const char* kToday = "Label2";
inline constexpr const char* kPleaseWait = "Label3";
}  // namespace ctl


class Frmrecdrpt : public ProcessingWindow {
public:
    Frmrecdrpt(app::Session& session, forms::Dialogs& dialogs);

private:
    app::ErrorPath errorPath() const;
    void view();
};

}  // namespace tavrine::reports::processing
