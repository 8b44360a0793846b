// Sequences of the start-up repairs that must happen whole or not at all.
#include <gtest/gtest.h>

#include "MainWindowWorld.h"

namespace tavrine::app::mainwin {
namespace {

// The world's connection, except that statements holding `failing` fail as the server would.
class FailingStatement : public sql::Connection {
public:
    // Wraps a connection so that only execute can fail; queries and transaction calls go to the
    // real connection, so a rollback undoes earlier statements of the same unit.
    FailingStatement(sql::Connection& real, std::string failing) : real_(real), failing_(std::move(failing)) {}
    std::int64_t execute(std::string_view tsql) override {
        // Matches the text anywhere in the statement, so one substring picks the step that fails.
        if (tsql.find(failing_) != std::string_view::npos) throw sql::SqlError("Injected failure.");
        return real_.execute(tsql);
    }
    std::unique_ptr<sql::ResultSet> query(std::string_view tsql) override { return real_.query(tsql); }
    // Closing the wrapper leaves the world's connection open.
    void close() override {}
    bool isOpen() const override { return real_.isOpen(); }
    void beginTransaction() override { real_.beginTransaction(); }
    void commit() override { real_.commit(); }
    void rollback() override { real_.rollback(); }

private:
    sql::Connection& real_;
    std::string failing_;
};

struct StartupUnits : MainWindowWorld, ::testing::Test {};

TEST_F(StartupUnits, ReturnFromTheBackupTrayThatFailsLeavesBothTraysAsTheyWere) {
    processAllLines(0, yesterday);
    moveToBackupTray(0);
    // Taken after the FTO is set up, so an equal snapshot afterwards shows nothing from the failed
    // unit was kept.
    const std::string before = snapshot();
    FailingStatement failing(*db, "delete from kolvazal.dbo.FilesReceivedback");
    connection = &failing;
    start();
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message carries the error text followed by the statement that failed.
    EXPECT_TRUE(dialogs.messages[0].text.starts_with("Injected failure. delete from kolvazal.dbo.FilesReceivedback"));

    // A second start on the real connection completes the return: the header is back in
    // FilesReceived and the backup tray is empty.
    connection = nullptr;
    start();
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.FilesReceived where MsgSerial = " + serial(0)), 1);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.FilesReceivedback"), 0);
}

TEST_F(StartupUnits, ClosingThatFailsAtTheHeaderLeavesTheLinesForTheNextStart) {
    processAllLines(0, yesterday);
    const std::string before = snapshot();
    // Fails the header statement that sets cntrname; the lines' changes must be undone along with
    // it.
    FailingStatement failing(*db, "cntrname = 'Bridge'");
    connection = &failing;
    start();
    EXPECT_EQ(snapshot(), before);

    connection = nullptr;
    start();
    // On the next start every line is closed (Formno 1, count equal to the header's numberRecd),
    // and the header reads Bridge once text() drops the padding.
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where Formno = 1 and MsgSerial = " + serial(0)),
              ftos.headers[0].numberRecd);
    EXPECT_EQ(text("select cntrname from kolvazal.dbo.FilesReceived where MsgSerial = " + serial(0)), "Bridge");
}

}  // namespace
}  // namespace tavrine::app::mainwin
