// IS NULL tests on large tables: where rows spread over the table show the test keeps few of them,
// the statement tells SQLite's planner so; elsewhere the statement is left as written. The answers
// are the same either way.
#include <sqlite3.h>

#include "engine_fixture.h"
#include "sql/embedded/Session.h"

namespace tavrine::sql::embedded::testing {
namespace {

class EngineNullSample : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 30,000 more lines, stamped but for every 5,000th, and as many staged, numbered but for
        // three; written straight into the files, as a day's statements would have left them.
        raw("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
            " INSERT INTO kolvazal.\"dbo$WorkerRecords\" (MsgSerial, ReferenceNo, UpdateChk)"
            " SELECT 'M', 'L' || i, CASE WHEN i % 5000 = 0 THEN NULL ELSE i END FROM n");
        raw("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
            " INSERT INTO kolvazal.\"dbo$TavrineTrantemp\" (ReferenceNo, FileNumber)"
            " SELECT 'L' || i, CASE WHEN i % 10000 = 0 THEN i / 10000 END FROM n");
        exec("create table kolvazal.dbo.Few (a int)");
        raw("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
            " INSERT INTO kolvazal.\"dbo$Few\" (a) SELECT CASE WHEN i > 1 THEN i END FROM n");
    }

    sqlite3* db() { return dynamic_cast<Session&>(*server).handle(); }

    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db()); }

    // The SQL of the session's cached statement containing `fragment`, or "(none)".
    std::string cachedSql(const std::string& fragment) {
        for (sqlite3_stmt* s = sqlite3_next_stmt(db(), nullptr); s; s = sqlite3_next_stmt(db(), s))
            if (std::string(sqlite3_sql(s)).find(fragment) != std::string::npos) return sqlite3_sql(s);
        return "(none)";
    }
};

TEST_F(EngineNullSample, OnlyATestKeepingFewRowsOfALargeTableCarriesAHint) {
    struct Case {
        const char* sql;
        const char* fragment;  // of the translation
        const char* count;
        bool hinted;
    };
    const Case cases[] = {
        // 6 of 30,003 lines unstamped (and R1, R2 of the fixture)
        {"select count(*) from kolvazal.dbo.WorkerRecords where UpdateChk is null", "\"UpdateChk\" IS NULL", "8", true},
        {"select count(*) from kolvazal.dbo.WorkerRecords where UpdateChk is not null", "\"UpdateChk\" IS NOT NULL", "29995", false},
        // 3 of 30,004 staged lines numbered
        {"select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber is not null", "\"FileNumber\" IS NOT NULL", "3", true},
        {"select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber is null", "\"FileNumber\" IS NULL", "30001", false},
        // a join: the test on the unstamped lines is the one hinted
        {"select count(*) from kolvazal.dbo.TavrineTrantemp t inner join kolvazal.dbo.WorkerRecords w on w.ReferenceNo = t.ReferenceNo"
         " where w.UpdateChk is null and t.FileNumber is null",
         "\"w\".\"UpdateChk\" IS NULL", "5", true},
        // a table of 100 rows: never
        {"select count(*) from kolvazal.dbo.Few where a is null", "\"a\" IS NULL", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(c.sql), c.count);
        const std::string sql = cachedSql(c.fragment);
        ASSERT_NE(sql, "(none)");
        EXPECT_EQ(sql.find("likelihood(") != std::string::npos, c.hinted) << sql;
    }
}

// A view is stored for later: what the table holds when it is made is no guide then.
TEST_F(EngineNullSample, AViewIsStoredWithoutAHint) {
    exec("use kolvazal");
    exec("create view dbo.Unstamped as select ReferenceNo from dbo.WorkerRecords where UpdateChk is null");
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.Unstamped"), "8");
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db(), "SELECT group_concat(sql) FROM kolvazal.sqlite_master WHERE type = 'view'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    const std::string views = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    EXPECT_NE(views.find("IS NULL"), std::string::npos) << views;
    EXPECT_EQ(views.find("likelihood("), std::string::npos) << views;
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
