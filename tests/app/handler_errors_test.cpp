// The one error path: the failure's pieces never run together, the advice carries the stop icon,
// and a lock time-out names another program instead of the window's hint.
#include <gtest/gtest.h>

#include "app/shell/HandlerErrors.h"
#include "support/ScriptedDialogs.h"

namespace tavrine::app {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

// Fixture whose StatementRunner records the statement being built, so an error path pointing at it
// can quote it.
struct Failing : ::testing::Test {
    testsupport::ScriptedDialogs dialogs;
    forms::Form window{"FrmTest", "Test", dialogs};
    StatementRunner sql;

    // Runs the handler with a body that throws the given error and returns every message the
    // dialogs showed.
    std::vector<ShownMessage> fail(const ErrorPath& path, const sql::SqlError& error) {
        runHandler(window, path, [&] { throw error; });
        return dialogs.messages;
    }
};

// Error text comes first, and one blank is inserted because neither piece has one at the join.
TEST_F(Failing, PiecesGetABlankWhereTheyWouldRunTogether) {
    sql.building("update kolvazal.dbo.x set a = 1");
    EXPECT_EQ(fail({.statements = &sql, .exitButton = {}}, sql::SqlError("database or disk is full")),
              (std::vector<ShownMessage>{{"database or disk is full update kolvazal.dbo.x set a = 1", "DV - Utility", Icon::Critical}}));
}

// statementFirst reverses the order; the statement's and the hint's own leading blanks are kept,
// so no extra blank is added.
TEST_F(Failing, PiecesThatBringTheirOwnBlankAreKeptAsWritten) {
    sql.building(" select 1");
    EXPECT_EQ(fail({.statements = &sql, .statementFirst = true, .hint = " contact", .exitButton = {}},
                   sql::SqlError("Invalid column name 'x'.")),
              (std::vector<ShownMessage>{{" select 1 Invalid column name 'x'. contact", "DV - Utility", Icon::Critical}}));
}

// Advice yields two messages, and the advice comes first with the Stop icon.
TEST_F(Failing, TheAdviceComesFirstWithTheStopIcon) {
    fail({.advice = "Use ImproperProcessing Option under Tools main menu to resolve this issue", .exitButton = {}},
         sql::SqlError("failed"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Stop);
}

// Error number 1222 swaps the hint for the another-program sentence; the hint text does not appear
// at all.
TEST_F(Failing, ALockTimeOutSaysAnotherProgramHoldsTheDatabase) {
    EXPECT_EQ(fail({.statements = &sql, .hint = "Enter correct Servername and Password", .exitButton = {}},
                   sql::SqlError("Lock request time out period exceeded.", 1222)),
              (std::vector<ShownMessage>{{"Lock request time out period exceeded. Another program is holding the database: try "
                                          "again when it has finished.",
                                          "DV - Utility", Icon::Critical}}));
}

}  // namespace
}  // namespace tavrine::app
