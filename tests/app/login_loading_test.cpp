/*
 * Exercises Loginfrm.load on a program folder that never reaches a server: the window's fixed
 * layout, and each settings-store branch that ends the program, checked through the scripted
 * dialogs and shell.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/settings/LocalStore.h"
#include "app/login/Loginfrm.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

// The loading branches that end before the server is reached.
struct LoginLoading : ProgramFolder, ::testing::Test {
    // Takes the fixture's session, dialogs and shell with a default ServerProvisioning.
    Loginfrm window{session, dialogs, shell, ServerProvisioning{}};
};

// Compares names and captions in control order, then checks the masked password box and the combo
// box for the name.
TEST_F(LoginLoading, LooksAsTheOperatorKnowsIt) {
    EXPECT_EQ(window.caption, "Kolva Data for DAZAV        Version 1.0");
    std::vector<std::pair<std::string, std::string>> controls;
    for (const auto& c : window.controls()) controls.emplace_back(c->name, c->caption);
    EXPECT_EQ(controls, (std::vector<std::pair<std::string, std::string>>{
                            {"Label3", "Tool for Creation of DAZAV data for KOLVA payment"},
                            {"Label1", "DV User Name"},
                            {"uc1", ""},
                            {"Label2", "Password"},
                            {"uc2", ""},
                            {"Command1", "&OK"},
                            {"Command2", "&CLOSE"},
                            {"Image1", ""}}));
    EXPECT_EQ(window["uc2"].passwordChar, '*');
    EXPECT_EQ(window["uc1"].kind, forms::ControlKind::ComboBox);
}

// With no store file, load shows one Critical message naming pcode.db, ends the program and opens
// no window.
TEST_F(LoginLoading, MissingStoreEndsTheProgram) {
    window.load();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_NE(dialogs.messages[0].text.find("pcode.db"), std::string::npos);
    EXPECT_TRUE(shell.ended);
    EXPECT_TRUE(dialogs.windows.empty());
}

TEST_F(LoginLoading, StoreWithoutSettingsTableEndsTheProgram) {
    // A store that opens but holds only an unrelated table, so the serinfo settings table is
    // missing.
    LocalStore::open(folder.path(), true).execute("create table other (x text)");
    window.load();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    EXPECT_NE(dialogs.messages[0].text.find("serinfo"), std::string::npos);
    EXPECT_TRUE(shell.ended);
}

// An empty settings store: the info message comes first, then ServerDet opens and its scripted
// ccmd click ends it; the program still ends, and expectAllUsed confirms the script ran.
TEST_F(LoginLoading, NoSettingsRowOpensTheSettingsWindow) {
    createSettingsStore(folder.path());
    dialogs.inWindow([](forms::Form& settings) { settings.click("ccmd"); });
    window.load();
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{
                                    {"SQL Information not found. Press any key to continue...", "Info Done",
                                     Icon::Information}}));
    EXPECT_EQ(dialogs.windows, std::vector<std::string>{"ServerDet"});
    EXPECT_TRUE(shell.ended);
    dialogs.expectAllUsed();
}

// A row written straight to the store still opens ServerDet, with no message, and closing it
// without Exit ends the program.
TEST_F(LoginLoading, RowNotWrittenByTheSettingsWindowOpensItAndEndsTheProgram) {
    createSettingsStore(folder.path());
    writeSettingsRow(folder.path(), {"srv", "sa", "x"});
    // The person closes the settings window without Exit.
    dialogs.inWindow([](forms::Form& settings) { settings.close(); });
    window.load();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.windows, std::vector<std::string>{"ServerDet"});
    EXPECT_TRUE(shell.ended);
}

}  // namespace
}  // namespace tavrine::app
