// Every processing report opens from its entry of the main window's menu, as its own window.
#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"
#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

struct NoShell : app::Shell {
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override {}
    bool ending() const override { return false; }
};

TEST(ProcessingMenu, EachEntryOpensItsWindow) {
    const std::vector<std::pair<std::string, std::string>> entries{
        {"Rcbs", "Report on CBS offices received KOLVA Data"},
        {"PR", "FTO's Processed  using Kolva Tavrine Bridge Tool"},
        {"PSR", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool"},
        {"PProcessed", "FTO's Pending for Processing"},
        {"Transay", "Transaction wise  report for a Day"},
        {"Transper", "Transaction wise report fo a Period"},
        {"Summary_ttum", "Summary Report according to TTUM File"},
        {"Ledacc", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool"}};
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

}  // namespace
}  // namespace tavrine::reports::processing::testing
