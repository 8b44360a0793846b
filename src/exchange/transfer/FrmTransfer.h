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
