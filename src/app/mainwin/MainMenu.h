#pragma once
// The main window's menu bar: every entry's name and caption in menu order, and the window
// each entry opens.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "forms/Control.h"
#include "forms/Form.h"

namespace tavrine::app {

// The whole menu bar, every entry enabled and without a handler yet.
std::vector<forms::MenuItem> mainMenuBar();

// The window an entry opens ("FrmWrongcode" for "Ecbsdata"); empty for a submenu, for Exit and
// for a name that is not on the menu.
std::string_view windowOpenedBy(std::string_view entryName);

void enableMenus(forms::Form& window, std::initializer_list<std::string_view> names);
// The cycle entries that wait for a mapped head office: enabled again once it is mapped.
void enableHeadOfficeEntries(forms::Form& mainWindow);
void disableMenus(forms::Form& window, std::initializer_list<std::string_view> names);

// Entries the program refers to by name.
namespace menu {
inline constexpr std::string_view kServerInfo = "ServerInfo";
inline constexpr std::string_view kImportAccounts = "faccounts";
inline constexpr std::string_view kBackupRestore = "Bakres";
inline constexpr std::string_view kExtract = "Ecbsdata";
inline constexpr std::string_view kCorrectStatus = "corstatus";
inline constexpr std::string_view kGenerateTtum = "TTUMFILE";
inline constexpr std::string_view kRejectTransactions = "RTransaction";
inline constexpr std::string_view kProcessedData = "Pdata";
inline constexpr std::string_view kExit = "exit";
}  // namespace menu

}  // namespace tavrine::app
