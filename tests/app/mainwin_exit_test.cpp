/*
 * Opens LodgeMain on the world's embedded server, as the login does, and checks that load runs its
 * start-up checks. Also checks that the exit entry always ends the program, warning only when
 * transactions remain unprocessed or when the check cannot run.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "MainWindowWorld.h"
#include "app/mainwin/ExitCheck.h"

namespace tavrine::app::mainwin {
namespace {

using forms::Icon;
using testsupport::ShownMessage;

// The main window as the login opens it: on the program folder's embedded server.
struct MainWindowOnServer : MainWindowWorld, ::testing::Test {
    ScriptedShell shell;
    Session session;
    std::unique_ptr<LodgeMain> main;

    // The session starts with no connection; the window is expected to open its own and release
    // it.
    MainWindowOnServer() {
        session.programFolder = folder.path();
        session.serverName = "(embedded)";
        session.currentUser = "RAVI KUMAR";
        main = std::make_unique<LodgeMain>(session, dialogs, shell, ServerProvisioning{}, dayMonthYear);
    }
};

TEST_F(MainWindowOnServer, OpensRunsItsChecksAndClosesTheConnection) {
    // Lines staged yesterday and not processed: load writes one pending report into the program
    // folder, disables TTUMFILE and leaves the session without a connection.
    stageLines(0, yesterday);
    main->load();
    EXPECT_FALSE(shell.ended);
    EXPECT_EQ(dialogs.reports.size(), 1u);
    EXPECT_EQ(session.currentReport, folder / "Processpending_in_Bridge_tool.txt");
    EXPECT_FALSE(main->menu("TTUMFILE").enabled);
    EXPECT_EQ(session.connection, nullptr);
}

TEST_F(MainWindowOnServer, ExitWarnsOfUnprocessedTransactionsAndStillEnds) {
    // Staged today with status E, so the exit check finds unprocessed transactions; the warning
    // does not stop the exit.
    stageLines(0, today);
    EXPECT_TRUE(main->clickMenu("exit"));
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"Still the process is not completed. Kindly complete the process upto Update "
                                          "proceesed data using this tool and then exit...",
                                          "Info Done", Icon::Information}}));
    EXPECT_TRUE(shell.ended);
}

TEST_F(MainWindowOnServer, ExitWithEverythingProcessedEndsQuietly) {
    stageLines(0, today);
    // Status P with a processed date clears both conditions of the exit query.
    db->execute("update kolvazal.dbo.TavrineTransactions set Status = 'P', ProcessedDate = '" + monthFirst(today) + "'");
    EXPECT_TRUE(main->clickMenu("exit"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(shell.ended);
}

TEST_F(MainWindowOnServer, ExitEndsEvenWhenTheServerCannotBeReached) {
    // Exit connects using the session's server name; an unknown name gives one Critical message
    // and the program still ends.
    session.serverName = "NO-SUCH-SERVER-HERE";
    EXPECT_TRUE(main->clickMenu("exit"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(shell.ended);
}

TEST_F(MainWindowOnServer, ExitWhoseCheckFailsShowsTheStatementAndStillEnds) {
    // Dropping the table makes the exit query fail, and the message ends with that query, showing
    // both conditions it counts.
    db->execute("drop table kolvazal.dbo.TavrineTransactions");
    EXPECT_TRUE(main->clickMenu("exit"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_TRUE(dialogs.messages[0].text.ends_with(
        "select count(*) from kolvazal.dbo.TavrineTransactions where STATUS = 'E' or processeddate is null"))
        << dialogs.messages[0].text;
    EXPECT_TRUE(shell.ended);
}

}  // namespace
}  // namespace tavrine::app::mainwin
