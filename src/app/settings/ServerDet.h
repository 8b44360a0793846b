#pragma once
// The settings window: the SQL Server's name and its sa password, saved into the local
// store after the server accepted them and was provisioned.
#include "app/settings/ServerProvisioning.h"
#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "forms/Form.h"

namespace tavrine::app {

// Control names of the window.
namespace settings::ctl {
inline constexpr const char* kServerLabel = "Label2";
inline constexpr const char* kServer = "txt1";
inline constexpr const char* kPasswordLabel = "Label4";
inline constexpr const char* kPassword = "t3";
inline constexpr const char* kStatus = "Label5";
inline constexpr const char* kSave = "scmd";
inline constexpr const char* kExit = "ccmd";
inline constexpr const char* kPicture = "Image1";
}  // namespace settings::ctl

class ServerDet : public forms::Form {
public:
    ServerDet(Session& session, forms::Dialogs& dialogs, Shell& shell,
              ServerProvisioning provisioning = databaseProvisioning());

private:
    void loadSettings();
    void save();
    bool validate();
    void saveOnServer();
    void askOfficeRefill();

    Session& session_;
    Shell& shell_;
    ServerProvisioning provisioning_;
};

}  // namespace tavrine::app
