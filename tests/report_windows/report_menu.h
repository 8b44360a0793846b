#pragma once
// Checks that menu entries of the main window open their report windows, each with its caption
// and an Exit button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"
#include "support/ScriptedDialogs.h"

namespace tavrine::reports::testing {

struct NoShell : app::Shell {
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override {}
    bool ending() const override { return false; }
};

// Pairs of a menu entry and the caption of the window it opens.
inline void expectEntriesOpenTheirWindows(const std::vector<std::pair<std::string, std::string>>& entries) {
    const app::WindowCatalogue windows = catalogue::programWindows();
    testsupport::ScriptedDialogs dialogs;
    app::Session session;
    NoShell shell;
    forms::Form main("LodgeMain", "", dialogs);
    for (const auto& [entry, caption] : entries) {
        const std::string name(app::windowOpenedBy(entry));
        const app::WindowFactory* factory = windows.find(name);
        ASSERT_NE(factory, nullptr) << entry;
        const auto window = (*factory)(app::WindowContext{session, dialogs, shell, main});
        EXPECT_EQ(window->name(), name) << entry;
        EXPECT_EQ(window->caption, caption) << entry;
        EXPECT_TRUE(window->has("CmdExit")) << entry;
    }
}

}  // namespace tavrine::reports::testing
