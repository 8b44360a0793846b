#pragma once
// "XML File Creation": the operator collects processed FTOs in the XML tray; Generate XML records
// their lines in manual_pay and leaves the protected manual-payment file in the program folder.
#include <filesystem>
#include <optional>
#include <string>

#include "cycle/window/CycleWindow.h"
#include "exchange/trays/TrayLists.h"

namespace tavrine::exchange {

namespace manualpay::ctl {
inline constexpr const char* kFromLabel = "Label1";
inline constexpr const char* kFrom = "DTPFrom";
inline constexpr const char* kToLabel = "Label2";
inline constexpr const char* kTo = "DTPTo";
inline constexpr const char* kFetch = "CmdFetch";
inline constexpr const char* kSearchLabel = "Label4";
inline constexpr const char* kSearchText = "TxtSearch";
inline constexpr const char* kSearch = "CmdSearch";
inline constexpr const char* kDisplay = "CmdDisplay";
inline constexpr const char* kSearchHint = "Label5";
inline constexpr const char* kGetBack = "CmdGetBack";
inline constexpr const char* kSend = "CmdSend";
inline constexpr const char* kAdvice = "Label3";
inline constexpr const char* kXmlDateLabel = "Label6";
inline constexpr const char* kXmlDate = "DTPxml";
inline constexpr const char* kGenerate = "Command1";
inline constexpr const char* kExit = "CmdFinish";
inline constexpr const char* kWait = "Label13";
}  // namespace manualpay::ctl

namespace manualpay {
inline const std::string kWaitText = "Processing Please wait....";
inline const std::string kXmlTrayCount = "List of FTOs for XML File Creation :";
inline const std::string kXmlTrayMoved = "List of  FTOs for XML File creation :";
inline const std::string kProcessedCount = "List of Processed FTOs :";
inline const std::string kProcessedDetails = "List of Processed FTO details :";
}  // namespace manualpay

class Frmxmlfile : public cycle::CycleWindow {
public:
    Frmxmlfile(app::Session& session, forms::Dialogs& dialogs);

    TrayLists& trays() { return trays_; }
    // The protected file the last Generate XML left, if it did.
    const std::optional<std::filesystem::path>& lastFile() const { return lastFile_; }

    void fetch();
    void displayAll();
    void search();
    void getBack();  // ticked processed FTOs into the XML tray
    void send();     // ticked FTOs of the XML tray back among the processed
    void generate();

private:
    void open();
    void fill();
    void busy(bool on);
    void move(Tray from, const std::string& emptyTitle);

    TrayLists trays_{*this};
    std::optional<std::filesystem::path> lastFile_;
};

}  // namespace tavrine::exchange
