// The repair windows open from their entries of the main window's Tools menu.
#include <gtest/gtest.h>

#include "RepairWorld.h"
#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"

namespace tavrine::cycle {
namespace {

TEST(RepairMenu, EachEntryOpensItsWindow) {
    const std::vector<std::pair<std::string, std::string>> entries{
        {"Improcess", "Correcting Improper Processing"},
        {"HeldupManual", "Create of File for Manually processed  FTO"},
        {"Dacc", "Account Number Deletion Tavrine / Dorvanipost"}};
    const app::WindowCatalogue windows = catalogue::programWindows();
    testsupport::ScriptedDialogs dialogs;
    app::Session session;
    testing::EndingShell shell;
    forms::Form main("LodgeMain", "", dialogs);
    for (const auto& [entry, caption] : entries) {
        const std::string name(app::windowOpenedBy(entry));
        const app::WindowFactory* factory = windows.find(name);
        ASSERT_NE(factory, nullptr) << entry;
        const auto window = (*factory)(app::WindowContext{session, dialogs, shell, main});
        EXPECT_EQ(window->name(), name) << entry;
        EXPECT_EQ(window->caption, caption) << entry;
    }
}

}  // namespace
}  // namespace tavrine::cycle
