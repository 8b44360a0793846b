// Another process writing the same databases is waited for: the login provisioning's system
// procedures, and connections opening a fresh server at once, never fail with "database is locked".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sql/Connection.h"
#include "sql/embedded/EmbeddedServer.h"
#include "support/TempFolder.h"

namespace tavrine::sql::embedded::testing {
namespace {

TEST(Contention, ProvisioningWaitsForAWriterProcess) {
    if (!std::filesystem::exists(TAVRINE_BRIDGE_BINARY)) GTEST_SKIP() << "tavrine-bridge not built";
    testsupport::TempFolder folder{"tavrine-contention"};
    const auto server = folder / "server";
    {
        auto owner = openAsOwner(server);
        owner->execute("create database kolvazal");
        owner->execute("create table kolvazal.dbo.w (a int, b varchar(100))");
        owner->execute("create table kolvazal.dbo.seed (a int, b varchar(100))");
        std::string rows = "insert into kolvazal.dbo.seed values (0, 'x')";
        for (int i = 1; i < 2000; ++i) rows += ", (" + std::to_string(i) + ", 'row of the writer process')";
        owner->execute(rows);
    }
    {
        // Each batch holds the write lock of kolvazal for most of its time.
        std::ofstream in(folder / "writer.sql");
        for (int i = 0; i < 100; ++i) in << "insert into kolvazal.dbo.w select s.a, s.b from kolvazal.dbo.seed s, kolvazal.dbo.seed t where t.a < 10\nGO\n";
    }
    const std::string command = std::string("'") + TAVRINE_BRIDGE_BINARY + "' sql --folder '" + folder.path().string() +
                                "' < '" + (folder / "writer.sql").string() + "' 2>&1";
    FILE* writer = popen(command.c_str(), "r");
    ASSERT_NE(writer, nullptr);

    auto sa = connect(server, "sa", "", "master");
    while (queryScalar(*sa, "select count(*) from kolvazal.dbo.w").toInteger() == 0) std::this_thread::yield();
    std::vector<std::string> failures;
    for (int i = 0; i < 20; ++i) {
        const std::string login = "kolva" + std::to_string(i);
        const char* const steps[] = {"exec sp_addlogin '{}', 'pw', 'kolvazal'", "use kolvazal exec sp_grantdbaccess '{}', '{}'",
                                     "use kolvazal exec sp_addrolemember 'db_owner', '{}'", "use kolvazal create user {}_u for login {}"};
        for (std::string step : steps) {
            for (auto at = step.find("{}"); at != std::string::npos; at = step.find("{}")) step.replace(at, 2, login);
            try {
                sa->execute(step);
            } catch (const SqlError& e) {
                failures.push_back(step + ": " + e.what());
            }
        }
    }
    std::string writerOutput;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, writer)) writerOutput += buffer;
    EXPECT_EQ(pclose(writer), 0) << writerOutput;
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(queryScalar(*sa, "select count(*) from kolvazal.dbo.w").toInteger(), 100 * 20000);
}

TEST(Contention, ConnectionsOpenAFreshServerAtOnce) {
    testsupport::TempFolder folder{"tavrine-contention"};
    std::vector<std::string> failures(6);
    std::vector<std::thread> openers;
    for (std::size_t i = 0; i < failures.size(); ++i)
        openers.emplace_back([&, i] {
            std::unique_ptr<Connection> c;
            try {
                c = openAsOwner(folder / "server");
            } catch (const SqlError& e) {
                failures[i] = std::string("open: ") + e.what();
                return;
            }
            try {
                c->execute("if not exists (select * from master.dbo.sysdatabases where name = 'kolvazal') create database kolvazal");
            } catch (const SqlError& e) {
                if (std::string(e.what()).find("already exists") == std::string::npos) failures[i] = e.what();
            }
        });
    for (auto& t : openers) t.join();
    for (const auto& f : failures) EXPECT_EQ(f, "");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
