/*
 * Drives loginHeadless against a program folder holding the sibling world. A known person gets a
 * session on the embedded server whose connection reaches qdex, and each refusal checked here
 * throws LoginError with the same wrong-password text.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/login/HeadlessLogin.h"
#include "sibling/Users.h"

namespace tavrine::app {
namespace {

TEST(HeadlessLogin, LogsInWithTheSiblingSystemsPassword) {
    SiblingServerFolder program;
    Session session = loginHeadless(program.folder.path(), "ANITA D'SOUZA", "anita202");
    EXPECT_EQ(session.currentUser, "ANITA D'SOUZA");
    EXPECT_EQ(session.serverName, "(EMBEDDED)");
    EXPECT_EQ(sql::queryScalar(session.db(), "select count(*) from qdex.qmr.person_table").toInteger() > 0, true);
}

TEST(HeadlessLogin, SaysWhyItCannotLogIn) {
    SiblingServerFolder program;
    struct Case {
        std::string user, password, message;
    };
    // A wrong password, a disabled person and a name built to end the quoted literal all get the
    // same message.
    const Case cases[] = {
        {std::string(sibling::kDemoPerson), "Demo@124", "Invalid/Wrong Password Please Try Again..."},
        {"SURESH PATIL", "Suresh12", "Invalid/Wrong Password Please Try Again..."},
        {"x' or 1=1 --", "x", "Invalid/Wrong Password Please Try Again..."},
    };
    for (const auto& c : cases) {
        try {
            loginHeadless(program.folder.path(), c.user, c.password);
            ADD_FAILURE() << c.user << " logged in";
        } catch (const LoginError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.user;
        }
    }
}

// Fails first with no settings store at all, then with a store that holds no settings row.
TEST(HeadlessLogin, MissingSettingsAreAnError) {
    ProgramFolder program;
    EXPECT_THROW(loginHeadless(program.folder.path(), "A", "B"), LoginError);
    createSettingsStore(program.folder.path());
    EXPECT_THROW(loginHeadless(program.folder.path(), "A", "B"), LoginError);
}

}  // namespace
}  // namespace tavrine::app
