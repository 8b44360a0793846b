#pragma once
// The operator windows the main window's menu can open, by window name ("FrmWrongcode"). The
// front ends build one catalogue with every window the program has and hand it to the login and
// main windows; tests build their own. A menu entry whose window is not in the catalogue says that
// it is not available yet.
#include <functional>
#include <map>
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
struct WindowContext {
    Session& session;
    forms::Dialogs& dialogs;
    Shell& shell;
    forms::Form& mainWindow;
};

using WindowFactory = std::function<std::unique_ptr<forms::Form>(const WindowContext&)>;

class WindowCatalogue {
public:
    // Adds or replaces the window of that name.
    WindowCatalogue& add(std::string windowName, WindowFactory factory);
    // A window made from the session and the dialogs, as most windows are.
    template <class Window>
    WindowCatalogue& add(std::string windowName) {
        return add(std::move(windowName),
                   [](const WindowContext& c) { return std::make_unique<Window>(c.session, c.dialogs); });
    }
    // The factory of that window; nullptr when the catalogue has none.
    const WindowFactory* find(std::string_view windowName) const;
    bool empty() const { return factories_.empty(); }

    // A catalogue without windows, for front ends and tests that open none.
    static const WindowCatalogue& none();

private:
    std::map<std::string, WindowFactory, std::less<>> factories_;
};

inline constexpr const char* kNotAvailableYet = "This function is not available yet.";

}  // namespace tavrine::app
