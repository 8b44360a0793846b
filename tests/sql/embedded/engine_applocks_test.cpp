// sp_getapplock / sp_releaseapplock with @LockOwner = 'Session': a lock held by one connection
// refuses every other connection, of this process or another, until released, closed or killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine_fixture.h"

namespace tavrine::sql::embedded::testing {
namespace {

std::string take(const std::string& resource, const std::string& mode = "Exclusive") {
    return "DECLARE @r int; EXEC @r = sp_getapplock @Resource = '" + resource + "', @LockMode = '" + mode +
           "', @LockOwner = 'Session', @LockTimeout = 0; SELECT @r";
}

std::string status(Connection& c, const std::string& sql) {
    try {
        auto rs = c.query(sql);
        return rs->next() ? rs->at(0).toText() : "";
    } catch (const SqlError& e) {
        return "error " + std::to_string(e.number());
    }
}

class AppLockTest : public EngineTest {
protected:
    std::unique_ptr<Connection> second() { return connect(folder.path(), "sa", "", "master"); }
};

TEST_F(AppLockTest, ASecondConnectionIsRefusedUntilTheFirstReleases) {
    auto other = second();
    EXPECT_EQ(outcome(take("day")), "0");
    EXPECT_EQ(status(*other, take("day")), "-1");
    EXPECT_EQ(status(*other, take("DAY")), "0") << "resources compare byte for byte";
    EXPECT_EQ(exec("EXEC sp_releaseapplock @Resource = 'day', @LockOwner = 'Session'"), "-1");
    EXPECT_EQ(status(*other, take("day")), "0");
    EXPECT_EQ(outcome(take("day")), "-1");
}

TEST_F(AppLockTest, TheOwnerMayTakeItAgainAndReleasesAsOftenAsItTook) {
    auto other = second();
    EXPECT_EQ(outcome(take("day")), "0");
    EXPECT_EQ(outcome("DECLARE @r int; EXEC @r = sp_getapplock 'day', 'Exclusive', 'Session', 0; SELECT @r"), "0");
    exec("EXEC sp_releaseapplock 'day', 'Session'");
    EXPECT_EQ(status(*other, take("day")), "-1");
    exec("EXEC sp_releaseapplock 'day', 'Session'");
    EXPECT_EQ(status(*other, take("day")), "0");
}

TEST_F(AppLockTest, SharedLocksShareAndMistakesAreErrors) {
    auto other = second();
    EXPECT_EQ(outcome(take("list", "Shared")), "0");
    EXPECT_EQ(status(*other, take("list", "Shared")), "0");
    EXPECT_EQ(outcome(take("list2", "Exclusive")), "0");
    EXPECT_EQ(status(*other, take("list2", "Shared")), "-1");
    EXPECT_EQ(exec("EXEC sp_releaseapplock @Resource = 'never taken', @LockOwner = 'Session'"),
              "error: Cannot release the application lock (Database Principal: 'public', Resource: 'never taken') "
              "because it is not currently held.");
    EXPECT_EQ(outcome("EXEC sp_getapplock @LockMode = 'Exclusive'"), "error 201");
    EXPECT_EQ(outcome(take("day", "Everything")), "error 1221");
}

TEST_F(AppLockTest, ClosingTheConnectionReleasesItsLocks) {
    auto other = second();
    EXPECT_EQ(status(*other, take("day")), "0");
    other->close();
    EXPECT_EQ(outcome(take("day")), "0");
}

TEST_F(AppLockTest, AnotherProcessHoldsTheLockUntilItIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto own = connect(folder.path(), "sa", "", "master");
        const std::string got = status(*own, take("day"));
        const char answer = got == "0" ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        for (;;) pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(outcome(take("day")), "-1");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(outcome(take("day")), "0");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
