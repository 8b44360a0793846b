// Every exception report opens from its entry of the main window's menu, as its own window.
#include "app/mainwin/MainMenu.h"
#include "catalogue/ProgramWindows.h"
#include "exceptions_world.h"

namespace tavrine::reports::exceptions::testing {
namespace {

struct NoShell : app::Shell {
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override {}
    bool ending() const override { return false; }
};

TEST(ExceptionMenu, EachEntryOpensItsWindow) {
    const std::vector<std::pair<std::string, std::string>> entries{
        {"FTOJunk", "Missing entries in Dorvanipost after Processing"},
        {"Miss", "Missing entries in Dorvanipost after Processing"},
        {"DoubleFTO", "Double Payment made in FTO"},
        {"DoubleRecd", "FTO  Received Double for Processing"},
        {"IProcessed", "Report for Incomplete FTO'S"},
        {"FProcessed", "FTO's Processed in Post Ofices"},
        {"Regen_FTO", "Re-Generated FTO Received Details"},
        {"PFMS_fto", "PFMS FTO Details"}};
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
}  // namespace tavrine::reports::exceptions::testing
