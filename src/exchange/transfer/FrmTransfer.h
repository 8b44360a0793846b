#pragma once
// "Backup-Restore": parks untouched FTOs in the backup tray and brings them back, after repairing
// the master tray on loading. Works only on the computer that is the database server; on first
// use it provisions the SQL login and creates the backup tables.
#include <functional>
#include <string>

#include "cycle/window/CycleWindow.h"
#include "exchange/trays/TrayLists.h"

namespace tavrine::exchange {

namespace transfer::ctl {
inline constexpr const char* kNotice = "Label1";
inline constexpr const char* kSearchText = "TxtSearch";
inline constexpr const char* kSearch = "CmdSearch";
inline constexpr const char* kDisplay = "CmdDisplay";
inline constexpr const char* kSearchHint = "Label5";
inline constexpr const char* kSend = "CmdSend";
inline constexpr const char* kGetBack = "CmdGetBack";
inline constexpr const char* kServerLabel = "Label2";
inline constexpr const char* kServer = "TxtServer";
inline constexpr const char* kPasswordLabel = "Label3";
inline constexpr const char* kPassword = "TxtSA";
inline constexpr const char* kOk = "CmdOk";
inline constexpr const char* kExit = "CmdFinish";
}  // namespace transfer::ctl

namespace transfer {
inline const std::string kStopZalFirst =
    "Before using this option stop the zal communication to avoid processing of fresh FTOs for which fund not received..";
inline const std::string kServerOnly = "This option will work only in server, Hence exits..";
inline const std::string kContactSupport =
    "Contact zuvo, velmora with kolvazal database and this screen shot of the message..";
inline const std::string kRunUpdateCheck = "Run Kolvazalupdatecheck.exe to receive left out FTO for processing without fail..";
inline const std::string kLoginMissing = "KOLVA Login not Exists. First Run Vetrix Tool and Rerun this tool...";
inline const std::string kTooShort = "You should enter minimum Last three character";
inline const std::string kNoMatch = "No FTO matches found for ";
inline const std::string kSelectOne = "Select atleast one record ";
inline const std::string kEnterServer = "Enter server name";
inline const std::string kEnterPassword = "Enter SA password";
inline const std::string kSetUp = "Updation completed successfully";
inline const std::string kMasterCount = "List of Pending FTOs in Master Tray :";
inline const std::string kBackupCount = "List of Pending FTOs in Backup Tray :";
}  // namespace transfer

class FrmTransfer : public cycle::CycleWindow {
public:
    // `endProgram` ends the program when the administrative connection of first-use setup fails.
    FrmTransfer(app::Session& session, forms::Dialogs& dialogs, std::function<void()> endProgram = {});

    TrayLists& trays() { return trays_; }
    // Whether the trays are shown (false until the backup tables exist).
    bool traysShown();

    // What a person does.
    void search();
    void displayAll();
    void send();     // ticked rows of the master tray to the backup tray
    void getBack();  // ticked rows of the backup tray to the master tray
    void setUp();    // first use: logins and backup tables

private:
    void loadWindow();
    void fillTrays();
    void showTrays(bool shown);
    void move(Tray from, const std::vector<int>& rows);
    void showCounts();

    TrayLists trays_{*this};
    std::function<void()> endProgram_;
    bool dberror_ = false;
};

}  // namespace tavrine::exchange
