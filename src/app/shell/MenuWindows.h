#pragma once
// The windows the main window's menu opens, by window name ("FrmWrongcode"). The front ends
// register the operator windows at start-up; a menu entry whose window is not registered says
// that it is not available yet.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"

namespace tavrine::app {

// What a window opened from the menu gets: the session, the dialogs, the shell, and the main
// window itself (the office mapping enables cycle entries of its menu again).
struct MenuWindowContext {
    Session& session;
    forms::Dialogs& dialogs;
    Shell& shell;
    forms::Form& mainWindow;
};

using WindowFactory = std::function<std::unique_ptr<forms::Form>(const MenuWindowContext&)>;

void registerMenuWindow(std::string windowName, WindowFactory factory);
// The factory registered under that name; nullptr when there is none.
const WindowFactory* menuWindow(std::string_view windowName);

inline constexpr const char* kNotAvailableYet = "This function is not available yet.";

}  // namespace tavrine::app
