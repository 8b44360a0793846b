#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/settings/ServerDet.h"
#include "app/settings/TextEncoding.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

struct SettingsWindow : ProgramFolder, ::testing::Test {
    ServerDet window{session, dialogs, shell, ServerProvisioning{}};
};

TEST_F(SettingsWindow, LooksAsTheOperatorKnowsIt) {
    storeSettings("hosrv", "pw");
    window.load();
    EXPECT_EQ(window.caption, " Dorvani Post Server Info.....");
    std::vector<std::pair<std::string, std::string>> controls;
    for (const auto& c : window.controls()) controls.emplace_back(c->name, c->caption);
    EXPECT_EQ(controls, (std::vector<std::pair<std::string, std::string>>{{"Label2", "Server Name"},
                                                                          {"txt1", ""},
                                                                          {"Label4", "SA Password"},
                                                                          {"t3", ""},
                                                                          {"Label5", ""},
                                                                          {"scmd", "&Save"},
                                                                          {"ccmd", "&Exit"},
                                                                          {"Image1", ""}}));
    EXPECT_EQ(window["t3"].passwordChar, '#');
}

TEST_F(SettingsWindow, LoadingShowsTheStoredServerUpperCasedAndKeepsThePasswordHidden) {
    storeSettings("hosrv\\sql", "Secret");
    window.load();
    EXPECT_EQ(window["txt1"].text, "HOSRV\\SQL");
    EXPECT_EQ(window["t3"].text, "");
    EXPECT_EQ(session.sharedPassword, "Secret");
    EXPECT_EQ(session.serverName, "HOSRV\\SQL");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsWindow, TypingIsCopiedIntoTheSessionAndEnterMovesOn) {
    createSettingsStore(folder.path());
    window.load();
    window.type("txt1", "srv");
    EXPECT_EQ(session.serverName, "srv");
    window.pressEnter("txt1");
    EXPECT_EQ(window.focus(), "t3");
    window.type("t3", "pw");
    EXPECT_EQ(session.adminPassword, "pw");
    window.pressEnter("t3");
    EXPECT_EQ(window.focus(), "scmd");
}

TEST_F(SettingsWindow, ValidationMessagesKeepExitDisabled) {
    struct Case {
        std::string server, password, message, focus;
    };
    const Case cases[] = {
        {"", "pw", "Enter server name", "txt1"},
        {"   ", "pw", "Enter server name", "txt1"},
        {"srv", "", "Enter SA password", "t3"},
        {"srv", "p\xC3\xBFw",  // ÿ has no stored form
         "The SA password holds a character that cannot be stored. Use letters, digits and the usual signs only.",
         "t3"},
    };
    for (const auto& c : cases) {
        ProgramFolder program;
        program.storeSettings("old", "oldpw");
        ServerDet w(program.session, program.dialogs, program.shell, ServerProvisioning{});
        w.load();
        w.edit("txt1", c.server);
        w.edit("t3", c.password);
        w.click("scmd");
        EXPECT_EQ(program.dialogs.messages, (std::vector<ShownMessage>{{c.message, "DV - Utility", Icon::Information}}))
            << c.server << "/" << c.password;
        EXPECT_EQ(w.focus(), c.focus);
        EXPECT_FALSE(w["ccmd"].enabled);
        EXPECT_TRUE(w["scmd"].enabled);
        EXPECT_EQ(w["Label5"].caption, "Processing please wait...");
        EXPECT_FALSE(w.busy());
        auto row = readSettingsRow(program.folder.path());
        EXPECT_EQ(row->server, "old");
        EXPECT_EQ(decodedPassword(*row), "oldpw");
    }
}

TEST_F(SettingsWindow, ExitEndsTheProgram) {
    createSettingsStore(folder.path());
    window.load();
    window.click("ccmd");
    EXPECT_TRUE(shell.ended);
    EXPECT_TRUE(window.closed());
}

TEST_F(SettingsWindow, MissingStoreEndsTheProgramWithTheEnginesError) {
    window.load();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    EXPECT_NE(dialogs.messages[0].text.find("pcode.db"), std::string::npos);
    EXPECT_TRUE(shell.ended);
}

}  // namespace
}  // namespace tavrine::app
