#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/login/LoginRules.h"
#include "app/settings/ServerDet.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

const std::string kFirstQuestion = "Delete already CBS offices Mapped data ?";
const std::string kSecondQuestion = "Confirm. After clicking Yes all CBS Office Mapped data will get deleted ?";

// Save against a real server, with the provisioning steps recorded in the order they run.
struct SettingsSave : ::testing::Test {
    SiblingServerFolder program;
    std::vector<std::string> steps;
    ServerDet window{program.session, program.dialogs, program.shell, recordingProvisioning()};

    ServerProvisioning recordingProvisioning() {
        auto step = [this](std::string name) {
            return [this, name](Session& session) {
                steps.push_back(name + (readSettingsRow(session.programFolder)->server == "old" ? " (row unchanged)" : ""));
                session.db().query("select 1");  // runs on the connection Save opened
            };
        };
        auto schema = [this, named = step("schema")](sql::Connection&) { named(program.session); };
        return {step("logins"), schema, step("offices")};
    }

    void save(const std::string& server, const std::string& password) {
        program.storeSettings("old", "old password");
        window.load();
        window.edit("txt1", server);
        window.edit("t3", password);
        window.click("scmd");
    }
    void expectSaved() {
        auto row = readSettingsRow(program.folder.path());
        EXPECT_EQ(row->server, sql::kEmbeddedServerName);
        EXPECT_EQ(decodedPassword(*row), kSaPassword);
        EXPECT_TRUE(isSetUp(*row));
        EXPECT_FALSE(window["txt1"].enabled);
        EXPECT_FALSE(window["t3"].enabled);
        EXPECT_FALSE(window["scmd"].enabled);
        EXPECT_TRUE(window["ccmd"].enabled);
        EXPECT_EQ(window.focus(), "ccmd");
        EXPECT_EQ(window["Label5"].caption, "");
        EXPECT_FALSE(window.busy());
    }
};

TEST_F(SettingsSave, NoToTheFirstQuestionSavesWithoutAMessage) {
    program.dialogs.no(kFirstQuestion);
    save("  (embedded)  ", std::string("  ") + std::string(kSaPassword) + "  ");
    expectSaved();
    EXPECT_TRUE(program.dialogs.messages.empty());
    EXPECT_EQ(program.dialogs.questions[0].title, "Delete Tavrine");
    EXPECT_EQ(steps, (std::vector<std::string>{"logins (row unchanged)", "schema (row unchanged)"}));
    EXPECT_EQ(program.session.sharedPassword, kSaPassword);
    EXPECT_EQ(program.session.adminPassword, kSaPassword);
    EXPECT_EQ(program.session.serverName, sql::kEmbeddedServerName);
    program.dialogs.expectAllUsed();
}

TEST_F(SettingsSave, NoToTheConfirmationSavesWithoutRefill) {
    program.dialogs.yes(kFirstQuestion).no(kSecondQuestion);
    save("(embedded)", std::string(kSaPassword));
    expectSaved();
    EXPECT_TRUE(program.dialogs.messages.empty());
    EXPECT_EQ(steps.size(), 2u);
    program.dialogs.expectAllUsed();
}

TEST_F(SettingsSave, TwoYesRefillTheOfficesAndConfirm) {
    program.dialogs.yes(kFirstQuestion).yes(kSecondQuestion);
    save("(embedded)", std::string(kSaPassword));
    expectSaved();
    EXPECT_EQ(program.dialogs.messages,
              (std::vector<ShownMessage>{{"Information Saved / Modified Sucessfully....", "Info Done", Icon::Information}}));
    EXPECT_EQ(steps, (std::vector<std::string>{"logins (row unchanged)", "schema (row unchanged)", "offices"}));
    ASSERT_EQ(program.dialogs.questions.size(), 2u);
    EXPECT_EQ(program.dialogs.questions[1].title, "Delete Tavrine");
    program.dialogs.expectAllUsed();
}

TEST_F(SettingsSave, WrongPasswordLeavesTheStoredRowAndLetsTheOperatorTryAgain) {
    save("(embedded)", "wrong");
    ASSERT_EQ(program.dialogs.messages.size(), 2u);
    EXPECT_EQ(program.dialogs.messages[0].icon, Icon::Critical);
    EXPECT_EQ(program.dialogs.messages[0].title, "DV - Utility");
    EXPECT_EQ(program.dialogs.messages[0].text, "Login failed for user 'sa'. Enter correct Servername and Password");
    EXPECT_EQ(program.dialogs.messages[1],
              (ShownMessage{"Server Name or Password is incorrect.Press any key to Continue...", "Info Done",
                            Icon::Information}));
    auto row = readSettingsRow(program.folder.path());
    EXPECT_EQ(row->server, "old");
    EXPECT_EQ(decodedPassword(*row), "old password");
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(window["scmd"].enabled);
    EXPECT_TRUE(window["ccmd"].enabled);
    EXPECT_EQ(window["Label5"].caption, "");
    EXPECT_FALSE(window.busy());

    program.dialogs.no(kFirstQuestion);
    window.edit("t3", std::string(kSaPassword));
    window.click("scmd");
    expectSaved();
}

TEST_F(SettingsSave, FailingProvisioningLeavesTheStoredRow) {
    program.storeSettings("old", "old password");
    ServerDet failing{program.session, program.dialogs, program.shell,
                      ServerProvisioning{[](Session&) { throw sql::SqlError("User does not have permission."); }, {}, {}}};
    failing.load();
    failing.edit("txt1", "(embedded)");
    failing.edit("t3", std::string(kSaPassword));
    failing.click("scmd");
    ASSERT_EQ(program.dialogs.messages.size(), 2u);
    EXPECT_EQ(program.dialogs.messages[0].text, "User does not have permission. Enter correct Servername and Password");
    EXPECT_EQ(readSettingsRow(program.folder.path())->server, "old");
}

TEST(SettingsSaveServer, APasswordWithSemicolonsAndBracesSavesAndTheNextStartConnects) {
    SiblingServerFolder program;
    const std::string password = "ab;c}d{";
    program.setSaPassword(password);
    ServerDet window{program.session, program.dialogs, program.shell, ServerProvisioning{}};
    program.dialogs.no();
    window.load();
    window.edit("txt1", "(embedded)");
    window.edit("t3", password);
    window.click("scmd");
    EXPECT_TRUE(program.dialogs.messages.empty()) << program.dialogs.messages[0];
    EXPECT_EQ(decodedPassword(*readSettingsRow(program.folder.path())), password);

    Session next;
    next.programFolder = program.folder.path();
    EXPECT_EQ(startLogin(next), LoginStart::Ready);
}

TEST(SettingsSaveProvisioned, SaveProvisionsTheServerAndTheNextStartReadsTheSettings) {
    SiblingServerFolder program{{}, false};
    createSettingsStore(program.folder.path());
    ServerDet window{program.session, program.dialogs, program.shell};
    program.dialogs.yes(kFirstQuestion).yes(kSecondQuestion);
    window.load();
    window.edit("txt1", "(embedded)");
    window.edit("t3", std::string(kSaPassword));
    window.click("scmd");
    EXPECT_EQ(program.dialogs.messages,
              (std::vector<ShownMessage>{{"Information Saved / Modified Sucessfully....", "Info Done", Icon::Information}}));
    auto& db = program.session.db();
    EXPECT_EQ(sql::queryScalar(db, "select count(*) from master.dbo.syslogins where loginname = 'kolva'").toInteger(), 1);
    EXPECT_GT(sql::queryScalar(db, "select count(*) from kolvazal.dbo.poinfo").toInteger(), 0);

    ServerDet again{program.session, program.dialogs, program.shell};
    again.load();
    EXPECT_EQ(again["txt1"].text, "(EMBEDDED)");
}

}  // namespace
}  // namespace tavrine::app
