/*
 * Checks the exact connection strings the shell builds, and how connectionValue wraps values that
 * would otherwise break them.
 */
#include <gtest/gtest.h>

#include "app/shell/Connect.h"

namespace tavrine::app {
namespace {

TEST(ConnectionText, SharedConnection) {
    EXPECT_EQ(sharedConnectionText("secret", "HOSRV\\SQL"),
              "uid=sa;pwd=secret;server=HOSRV\\SQL;driver={SQL Server};database=master;dsn=\u2019\u2019;");
}

// Keyword order and case differ from the shared text (PWD here, pwd there), and blanks around each
// value are dropped.
TEST(ConnectionText, AdministrativeConnectionTrimsItsValues) {
    EXPECT_EQ(adminConnectionText(" HOSRV ", " secret ", " POST "),
              "driver={SQL Server};server=HOSRV;uid=sa;PWD=secret;database=POST");
}

TEST(ConnectionText, BracesOnlyValuesThatWouldBreakTheText) {
    EXPECT_EQ(connectionValue("plain pass"), "plain pass");
    EXPECT_EQ(connectionValue("ab;cd"), "{ab;cd}");
    // A closing brace inside is doubled and the value wrapped; an opening brace, a semicolon or a
    // leading blank only causes wrapping.
    EXPECT_EQ(connectionValue("a}b"), "{a}}b}");
    EXPECT_EQ(connectionValue("{x"), "{{x}");
    EXPECT_EQ(connectionValue(" lead"), "{ lead}");
    EXPECT_EQ(sharedConnectionText("ab;cd", "S"),
              "uid=sa;pwd={ab;cd};server=S;driver={SQL Server};database=master;dsn=\u2019\u2019;");
}

}  // namespace
}  // namespace tavrine::app
