// Databases as SQL Server keeps them: names that stay inside the data folder, any number of
// databases in one server, and one winner when several connections create the same database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sql/Connection.h"
#include "sql/embedded/EmbeddedServer.h"
#include "support/TempFolder.h"

namespace tavrine::sql::embedded::testing {
namespace {

std::string outcome(Connection& c, const std::string& sql) {
    try {
        c.execute(sql);
        return "ok";
    } catch (const SqlError& e) {
        return "error " + std::to_string(e.number());
    }
}

TEST(Databases, NamesThatAreNotPlainFileNamesAreRefused) {
    testsupport::TempFolder folder{"tavrine-databases"};
    auto server = openAsOwner(folder / "data" / "server");
    const std::pair<const char*, const char*> cases[] = {
        {"create database [../../evil]", "error 1802"},
        {"create database [a/b]", "error 1802"},
        {"create database [a\\b]", "error 1802"},
        {"create database [..]", "error 1802"},
        {"create database [c:x]", "error 1802"},
        {"create database [x.]", "error 1802"},
        {"create database [ x]", "error 1802"},
        {"create database [a*?]", "error 1802"},
        {"create database [kolva nic.2]", "ok"},
        {"create database kolvazal", "ok"},
        {"create database KOLVAZAL", "error 1801"},
        {"create database tempdb", "error 1801"},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(outcome(*server, sql), expected) << sql;
    EXPECT_FALSE(std::filesystem::exists(folder / "evil.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "evil.db"));
}

TEST(Databases, SixtyDatabasesEachNamedByAnyStatement) {
    testsupport::TempFolder folder{"tavrine-databases"};
    auto server = openAsOwner(folder / "server");
    for (int i = 0; i < 60; ++i) {
        const std::string db = "office" + std::to_string(i);
        server->execute("create database " + db);
        server->execute("create table " + db + ".dbo.t (a int)");
        server->execute("insert into " + db + ".dbo.t values (" + std::to_string(i) + ")");
    }
    server->execute("use office7");
    EXPECT_EQ(queryScalar(*server, "select (select a from office3.dbo.t) + (select a from office59.dbo.t) + (select a from t)").toInteger(), 69);
    auto other = openAsOwner(folder / "server");  // a new connection sees all of them too
    for (int i = 59; i >= 0; --i)
        EXPECT_EQ(queryScalar(*other, "select a from office" + std::to_string(i) + ".dbo.t").toInteger(), i);
    EXPECT_EQ(queryScalar(*server, "select a from t").toInteger(), 7) << "the current database stays usable";
}

TEST(Databases, OfSeveralProcessesCreatingTheSameDatabaseOneWinsAndAllSeeIt) {
    if (!std::filesystem::exists(TAVRINE_BRIDGE_BINARY)) GTEST_SKIP() << "tavrine-bridge not built";
    testsupport::TempFolder folder{"tavrine-databases"};
    openAsOwner(folder / "server");
    std::ofstream(folder / "create.sql") << "create database dd\nGO\nuse dd select count(*) as n from INFORMATION_SCHEMA.TABLES\n";
    const std::string command = std::string("'") + TAVRINE_BRIDGE_BINARY + "' sql --folder '" + folder.path().string() +
                                "' < '" + (folder / "create.sql").string() + "' 2>&1";
    std::vector<FILE*> creators;
    for (int i = 0; i < 3; ++i) creators.push_back(popen(command.c_str(), "r"));
    int winners = 0;
    for (FILE* creator : creators) {
        ASSERT_NE(creator, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, creator)) output += buffer;
        pclose(creator);
        winners += output == "n\n0\n";
        EXPECT_TRUE(output == "n\n0\n" || output == "Database 'dd' already exists. Choose a different database name.\nn\n0\n")
            << output;
    }
    EXPECT_EQ(winners, 1);
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
