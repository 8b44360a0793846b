/*
 * Runs Loginfrm against a sibling server world that adds a counter user whose transformed password
 * contains an apostrophe. The tests cover the user list, the keyboard path from name to OK, the
 * eight-character password cap, one shared refusal message for every failed login, apostrophes in
 * names and passwords, and the server failures that open the settings window or end the program. A
 * login counts as successful when the shell holds a main window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppFixture.h"
#include "app/mainwin/LodgeMain.h"
#include "app/login/Loginfrm.h"
#include "app/login/PasswordTransform.h"
#include "sibling/Users.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

// Every refused login in this file expects exactly this message, whatever the cause.
const ShownMessage kWrongPassword{"Invalid/Wrong Password Please Try Again...", "Pass Error", Icon::Question};

// A person whose transformed password holds an apostrophe: "a5" gives entry 85.
sibling::SiblingUser apostropheUser() { return {"O'BRIEN", "obrien", "counter", "a5a5a5a5"}; }

// The default world plus the apostrophe person, who is a counter user and so appears in the list.
sibling::WorldOptions worldWithApostropheUser() {
    sibling::WorldOptions options;
    options.users.push_back(apostropheUser());
    return options;
}

struct LoginWindow : ::testing::Test {
    // Checks the premise once for the suite: without an apostrophe in the transformed password,
    // the apostrophe login would not exercise quoting.
    static void SetUpTestSuite() {
        ASSERT_NE(transformedPassword(apostropheUser().password)->find('\''), std::string::npos);
    }

    SiblingServerFolder program{worldWithApostropheUser()};
    Loginfrm window{program.session, program.dialogs, program.shell, ServerProvisioning{}};

    bool loggedIn() const { return program.shell.mainWindow != nullptr; }
};

// Sorted because list order is not under test. OK starts disabled until a password is typed.
TEST_F(LoginWindow, ListsCounterAndReportUsersWhoAreNotDisabled) {
    window.load();
    auto names = window["uc1"].items;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ANITA D'SOUZA", "DEMO OPERATOR", "O'BRIEN", "PRIYA SHARMA", "RAMESH KUMAR",
                                               "VENKATARAMAN SUBRAMANIAM"}));
    EXPECT_FALSE(window["Command1"].enabled);
    EXPECT_TRUE(program.dialogs.messages.empty());
    EXPECT_FALSE(program.shell.ended);
}

// Enter on the name locks it and moves focus to the password. A full password enables OK, Enter
// moves focus to OK, and the click logs in and leaves the session's connection open.
TEST_F(LoginWindow, PickingANameAndTypingThePasswordOpensTheMainWindow) {
    window.load();
    window.select("uc1", std::string(sibling::kDemoPerson));
    window.pressEnter("uc1");
    EXPECT_FALSE(window["uc1"].enabled);
    EXPECT_EQ(window.focus(), "uc2");
    window.type("uc2", std::string(sibling::kDemoPassword));
    EXPECT_TRUE(window["Command1"].enabled);
    window.pressEnter("uc2");
    EXPECT_EQ(window.focus(), "Command1");
    window.click("Command1");

    EXPECT_TRUE(program.dialogs.messages.empty());
    EXPECT_EQ(program.session.currentUser, sibling::kDemoPerson);
    EXPECT_TRUE(window.closed());
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(program.shell.mainWindow->caption, "Tool for Creation of DAZAV data for Kolva Payment-De-Centralised");
    EXPECT_TRUE(program.session.connection && program.session.connection->isOpen());
}

TEST_F(LoginWindow, WrongPasswordMayBeRetriedWithTheNameFixed) {
    window.load();
    window.select("uc1", std::string(sibling::kDemoPerson));
    window.pressEnter("uc1");
    window.type("uc2", "Wrong@123");
    // type stops at eight characters: Wrong@123 becomes Wrong@12.
    EXPECT_EQ(window["uc2"].text, "Wrong@12");
    window.click("Command1");
    // After a refusal the password is cleared and focused, OK and Close stay enabled, and the name
    // stays locked.
    EXPECT_EQ(program.dialogs.messages, std::vector<ShownMessage>{kWrongPassword});
    EXPECT_EQ(window["uc2"].text, "");
    EXPECT_EQ(window.focus(), "uc2");
    EXPECT_TRUE(window["Command1"].enabled);
    EXPECT_TRUE(window["Command2"].enabled);
    EXPECT_FALSE(window["uc1"].enabled);
    EXPECT_FALSE(loggedIn());

    window.type("uc2", std::string(sibling::kDemoPassword));
    window.click("Command1");
    EXPECT_TRUE(loggedIn());
    // The retry adds no message, so the total stays at one.
    EXPECT_EQ(program.dialogs.messages.size(), 1u);
}

TEST_F(LoginWindow, OnlyTheFirstEightCharactersOfThePasswordCount) {
    window.load();
    window.select("uc1", std::string(sibling::kDemoPerson));
    // edit also truncates: the demo password followed by anything reads back as the demo password
    // alone, and that logs in.
    window.edit("uc2", std::string(sibling::kDemoPassword) + "anything");
    EXPECT_EQ(window["uc2"].text, sibling::kDemoPassword);
    window.click("Command1");
    EXPECT_TRUE(loggedIn());
}

TEST_F(LoginWindow, RefusesWhatMustNotLogIn) {
    struct Case {
        std::string name, password, why;
    };
    const Case cases[] = {
        {"SURESH PATIL", "Suresh12", "a disabled person, typed in, with the right password"},
        {"MOHAN LAL", "Mohan123", "a user of a class that may not use the tool"},
        {"x' or 1=1 --", "whatever", "a name that would end the literal"},
        {"DEMO OPERATOR' --", "whatever", "a listed name followed by a comment"},
        {"DEMO OPERATOR", "\xC3\xA9\xC3\xA9" "345678", "a password without a transformed form"},
        {"O'BRIEN", "a5a5a5a6", "the apostrophe person with a wrong password"},
        {"NOBODY", "Demo@123", "a person the sibling system does not know"},
    };
    for (const auto& c : cases) {
        program.dialogs.messages.clear();
        // A fresh window per case, so one case's locked controls don't carry over; edit enters
        // names the list may not hold.
        Loginfrm w{program.session, program.dialogs, program.shell, ServerProvisioning{}};
        w.load();
        w.edit("uc1", c.name);
        w.edit("uc2", c.password);
        w.click("Command1");
        // Every cause gives the same message, the window stays open and Close stays usable.
        EXPECT_EQ(program.dialogs.messages, std::vector<ShownMessage>{kWrongPassword}) << c.why;
        EXPECT_FALSE(loggedIn()) << c.why;
        EXPECT_FALSE(w.closed()) << c.why;
        EXPECT_TRUE(w["Command2"].enabled) << c.why;
    }
}

TEST_F(LoginWindow, NamesAndPasswordsWithApostrophesLogIn) {
    for (auto [name, password] : {std::pair<std::string, std::string>{"ANITA D'SOUZA", "anita202"},
                                  {"O'BRIEN", "a5a5a5a5"}}) {
        // Cleared each time so that loggedIn reflects only this iteration's login.
        program.shell.mainWindow.reset();
        Loginfrm w{program.session, program.dialogs, program.shell, ServerProvisioning{}};
        w.load();
        w.select("uc1", name);
        w.edit("uc2", password);
        w.click("Command1");
        EXPECT_TRUE(program.dialogs.messages.empty()) << name;
        EXPECT_TRUE(loggedIn()) << name;
        EXPECT_EQ(program.session.currentUser, name);
    }
}

TEST_F(LoginWindow, AShortPasswordEnablesOkOnlyWhenTheNameChangesAfterIt) {
    window.load();
    window.select("uc1", "RAMESH KUMAR");
    // With four characters OK stays disabled, Enter moves focus to Close instead of OK, and
    // clearing the box keeps OK disabled.
    window.type("uc2", "Rame");
    EXPECT_FALSE(window["Command1"].enabled);
    EXPECT_EQ(window.focus(), "uc2");
    window.pressEnter("uc2");
    EXPECT_EQ(window.focus(), "Command2");
    window.edit("uc2", "");
    EXPECT_FALSE(window["Command1"].enabled);
}

TEST_F(LoginWindow, ConnectionFailureAtOkEndsTheProgram) {
    window.load();
    // Changed after load, so the user list was read but the connection made at OK fails with the
    // driver's message and the program ends.
    program.setSaPassword("changed meanwhile");
    window.select("uc1", std::string(sibling::kDemoPerson));
    window.edit("uc2", std::string(sibling::kDemoPassword));
    window.click("Command1");
    EXPECT_EQ(program.dialogs.messages,
              (std::vector<ShownMessage>{{"Login failed for user 'sa'.", "DV - Utility", Icon::Critical}}));
    EXPECT_TRUE(program.shell.ended);
    EXPECT_FALSE(loggedIn());
}

TEST_F(LoginWindow, BlankNameOnEnterIsRefused) {
    window.load();
    // Enter on an empty name shows a message with a different title and leaves the name box
    // focused and editable.
    window.pressEnter("uc1");
    EXPECT_EQ(program.dialogs.messages,
              (std::vector<ShownMessage>{{"User Name should not be blank....", "Tavrine Bridge Tool", Icon::Information}}));
    EXPECT_EQ(window.focus(), "uc1");
    EXPECT_TRUE(window["uc1"].enabled);
}

TEST_F(LoginWindow, CloseEndsWithoutLoggingIn) {
    window.load();
    // Close shuts the window and no main window is created.
    window.click("Command2");
    EXPECT_TRUE(window.closed());
    EXPECT_FALSE(loggedIn());
}

TEST(LoginWindowServer, MissingWorkDatabaseOpensTheSettingsWindow) {
    // A server that holds no databases but master.
    ProgramFolder program;
    // Creating the server as owner and closing it leaves only master; the sa password is then set
    // to the one the store records.
    sql::embedded::openAsOwner(program.folder / "server")->close();
    sql::embedded::setLoginPassword(program.folder / "server", "sa", kSaPassword);
    program.storeSettings(std::string(sql::kEmbeddedServerName), std::string(kSaPassword));
    Loginfrm window{program.session, program.dialogs, program.shell, ServerProvisioning{}};
    // The scripted settings window clicks ccmd; load then closes the login window and ends the
    // program without any message.
    program.dialogs.inWindow([](forms::Form& settings) { settings.click("ccmd"); });
    window.load();
    EXPECT_TRUE(window.closed());
    EXPECT_EQ(program.dialogs.windows, std::vector<std::string>{"ServerDet"});
    EXPECT_TRUE(program.dialogs.messages.empty());
    EXPECT_TRUE(program.shell.ended);
}

TEST(LoginWindowServer, WrongStoredPasswordEndsTheProgramWithTheDriversError) {
    SiblingServerFolder program;
    // A stored password that the server rejects gives one Critical message containing the driver's
    // Login failed, and the program ends.
    program.storeSettings(std::string(sql::kEmbeddedServerName), "not the password");
    Loginfrm window{program.session, program.dialogs, program.shell, ServerProvisioning{}};
    window.load();
    ASSERT_EQ(program.dialogs.messages.size(), 1u);
    EXPECT_EQ(program.dialogs.messages[0].icon, Icon::Critical);
    EXPECT_EQ(program.dialogs.messages[0].title, "DV - Utility");
    EXPECT_NE(program.dialogs.messages[0].text.find("Login failed"), std::string::npos);
    EXPECT_TRUE(program.shell.ended);
}

TEST(LoginWindowServer, SettingsSavedFromTheLoginWindowLeadToTheUserList) {
    SiblingServerFolder program{{}, false};
    createSettingsStore(program.folder.path());
    // Saving in the settings window asks about deleting mapped offices; the script answers no.
    program.dialogs.no("Delete already CBS offices Mapped data ?");
    program.dialogs.inWindow([](forms::Form& settings) {
        settings.edit("txt1", std::string(sql::kEmbeddedServerName));
        settings.edit("t3", std::string(kSaPassword));
        settings.click("scmd");
        settings.close();  // closed by the window's own close box rather than Exit
    });
    Loginfrm window{program.session, program.dialogs, program.shell, ServerProvisioning{}};
    window.load();
    // Only the info message shows; once the settings are saved, load goes on to list the five
    // default users and the program keeps running.
    EXPECT_EQ(program.dialogs.messages,
              (std::vector<ShownMessage>{
                  {"SQL Information not found. Press any key to continue...", "Info Done", Icon::Information}}));
    EXPECT_FALSE(program.shell.ended);
    EXPECT_EQ(window["uc1"].items.size(), 5u);
    program.dialogs.expectAllUsed();
}

}  // namespace
}  // namespace tavrine::app
