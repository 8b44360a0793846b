// The server's own indexes on the columns statements search: which columns get one, that searches
// then seek instead of scanning, and that the indexes stay out of the catalog views and come back
// after a table rebuild or a rolled-back transaction.
#include <sqlite3.h>

#include "engine_fixture.h"
#include "sql/embedded/Session.h"

namespace tavrine::sql::embedded::testing {
namespace {

class EngineIndexes : public EngineTest {
protected:
    sqlite3* db() { return dynamic_cast<Session&>(*server).handle(); }

    // The first column of the first row of a query on the session's SQLite connection, with ?1
    // bound to `argument`; `none` when there is no such value.
    std::string text(const char* sql, const std::string& argument = "", const std::string& none = "") {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db(), sql, -1, &q, nullptr);
        sqlite3_bind_text(q, 1, argument.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = none;
        if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0)) out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        return out;
    }

    // The server-made indexes of kolvazal, by name, space separated.
    std::string indexes() {
        return text("SELECT group_concat(name, ' ') FROM (SELECT name FROM kolvazal.sqlite_master"
                    " WHERE type = 'index' AND name LIKE 'ix$%' ORDER BY name)");
    }

    std::string indexDefinition(const std::string& name) {
        return text("SELECT sql FROM kolvazal.sqlite_master WHERE name = ?1", name, "(none)");
    }

    // `lines` lines staged for 12/09/2026, reference "S<i>", their SOL IDs from `firstSolId` up,
    // in an order unlike the references'.
    void stageScattered(int lines, int firstSolId) {
        std::string values;
        for (int i = 0; i < lines; ++i)
            values += std::string(i ? ", " : "") + "('S" + std::to_string(i) + "', '" +
                      std::to_string(firstSolId + (i * 7919) % lines) + "', 'E', '12/09/2026')";
        ASSERT_EQ(exec("insert into kolvazal.dbo.TavrineTrantemp (ReferenceNo, Sol_ID, Status, PreparedDate) values " + values),
                  std::to_string(lines));
    }

    // The ordered split taking `top` lines at a pass; the file number goes after it.
    static std::string orderedSplit(int top) {
        return " ;WITH CTE AS ( SELECT TOP " + std::to_string(top) +
               " * From kolvazal.dbo.tavrinetrantemp where prepareddate = '12/09/2026'"
               " and status = 'E' and filenumber is null order by sol_id, referenceno ) UPDATE CTE set filenumber = ";
    }

    // A counter (SQLITE_STMTSTATUS_...) of the session's cached statement containing `fragment`;
    // -1 when no such statement is cached.
    int statementStatus(const std::string& fragment, int counter) {
        for (sqlite3_stmt* s = sqlite3_next_stmt(db(), nullptr); s; s = sqlite3_next_stmt(db(), s))
            if (std::string(sqlite3_sql(s)).find(fragment) != std::string::npos) return sqlite3_stmt_status(s, counter, 0);
        return -1;
    }
};

TEST_F(EngineIndexes, EqualitySearchesIndexTheFirstWorthwhileColumnOfEachTableReference) {
    const Case cases[] = {
        // primary key: already indexed
        {"select * from kolvazal.dbo.WorkerRecords where ReferenceNo = 'R1'", ""},
        // one-letter codes and dates: too few values to be worth it; views: never
        {"select * from kolvazal.dbo.TavrineTrantemp where Status = 'E' and PreparedDate = '12/08/2026'", ""},
        {"select * from kolvazal.INFORMATION_SCHEMA.TABLES where TABLE_NAME = 'WorkerRecords'", ""},
        // not equality
        {"select * from kolvazal.dbo.TavrineTrantemp where DorvaniNo <> 'acc1' and Remarks like 'x%'", ""},
        // one conjunction: the first worthwhile column only
        {"select * from kolvazal.dbo.TavrineTrantemp where Status = 'E' and DorvaniNo = 'acc1' and Sol_ID = '00012345'",
         "ix$dbo$TavrineTrantemp$DorvaniNo"},
        // a conjunction with the key needs nothing more
        {"update t set Remarks = 'x' from kolvazal.dbo.TavrineTrantemp t inner join kolvazal.dbo.WorkerRecords w"
         " on t.ReferenceNo = w.ReferenceNo and t.FileNumber = w.UpdateChk where t.Sol_ID = '00012345'",
         "ix$dbo$TavrineTrantemp$DorvaniNo"},
        // IN (subquery) membership and both sides of a join
        {"select count(*) from kolvazal.dbo.WorkerRecords where MsgSerial in (select w.MsgSerial from kolvazal.dbo.WorkerRecords w"
         " inner join kolvazal.dbo.TavrineTrantemp t on w.WorkerAccount = t.Sol_ID)",
         "ix$dbo$TavrineTrantemp$DorvaniNo ix$dbo$TavrineTrantemp$Sol_ID ix$dbo$WorkerRecords$MsgSerial ix$dbo$WorkerRecords$WorkerAccount"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(rows(c.sql).rfind("error", 0), 0u) << c;
        EXPECT_EQ(indexes(), c.expected) << c;
    }
}

// A derived table's column that passes a base table's column on row for row is searched as that
// column where it joins a column of another table reference; a grouped or united one is not, nor
// one compared with a value or with its own row.
TEST_F(EngineIndexes, JoinsOfDerivedTablesIndexTheColumnsTheyPassOn) {
    const Case cases[] = {
        {"select count(*) from (select WorkerAccount, count(*) as n from kolvazal.dbo.WorkerRecords group by WorkerAccount) a"
         " inner join (select DorvaniNo as acct from kolvazal.dbo.TavrineTrantemp union select Remarks from"
         " kolvazal.dbo.TavrineTrantemp) b on a.WorkerAccount = b.acct",
         ""},
        {"select count(*) from (select WorkerAccount as acct, ReferenceNo from kolvazal.dbo.WorkerRecords) a"
         " where a.acct = 'acc1' or a.acct = rtrim(a.ReferenceNo)",
         ""},
        {"select rtrim(a.acct) from (select a.acct as acct, amount from (select WorkerAccount as acct, Amount from"
         " kolvazal.dbo.WorkerRecords where Flag = 'P') a inner join (select * from (select DorvaniNo from"
         " kolvazal.dbo.TavrineTrantemp where Status = 'E') s) b on a.acct = b.DorvaniNo) a",
         "ix$dbo$TavrineTrantemp$DorvaniNo ix$dbo$WorkerRecords$WorkerAccount"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(rows(c.sql).rfind("error", 0), 0u) << c;
        EXPECT_EQ(indexes(), c.expected) << c;
    }
    EXPECT_EQ(rows(cases[2].sql), "acc1");
}

TEST_F(EngineIndexes, SearchesSeekAndGiveTheSameRows) {
    std::string values;
    for (int i = 0; i < 300; ++i)
        values += std::string(i ? ", " : "") + "(newid(), 'X" + std::to_string(i) + "', 'N" + std::to_string(i) + "')";
    ASSERT_EQ(exec("insert into kolvazal.dbo.WorkerRecords (MsgSerial, ReferenceNo, WorkerAccount) values " + values), "300");
    const std::string lookup = "select rtrim(ReferenceNo), rtrim(WorkerAccount) from kolvazal.dbo.WorkerRecords where MsgSerial = '3F2504E0-4F89-11D3-9A0C-0305E82C3301'";
    EXPECT_EQ(rows(lookup), "r3|ACC3");
    EXPECT_EQ(statementStatus("\"MsgSerial\" = tsql_to_guid", SQLITE_STMTSTATUS_FULLSCAN_STEP), 0);
    const std::string join = "select count(*) from kolvazal.dbo.TavrineTrantemp t inner join kolvazal.dbo.WorkerRecords w on w.WorkerAccount = t.DorvaniNo";
    EXPECT_EQ(rows(join), "3");
    EXPECT_EQ(statementStatus("\"WorkerAccount\" = \"t\".\"DorvaniNo\"", SQLITE_STMTSTATUS_AUTOINDEX), 0);
}

TEST_F(EngineIndexes, OrderedSplitReadsOneFilesRowsPerPass) {
    stageScattered(400, 1000);
    const std::string split = orderedSplit(50);
    for (int file = 1; file <= 8; ++file) ASSERT_EQ(exec(split + std::to_string(file)), "50");
    EXPECT_EQ(indexes(), "ix$dbo$TavrineTrantemp$PreparedDate$Status$Sol_ID$ReferenceNo$null$FileNumber");
    // No pass sorted: each read its file's rows from the index in order.
    EXPECT_EQ(statementStatus("ORDER BY \"TavrineTrantemp\".\"Sol_ID\"", SQLITE_STMTSTATUS_SORT), 0);
    EXPECT_EQ(statementStatus("ORDER BY \"TavrineTrantemp\".\"Sol_ID\"", SQLITE_STMTSTATUS_FULLSCAN_STEP), 0);
    EXPECT_EQ(rows("select min(Sol_ID), max(Sol_ID) from kolvazal.dbo.TavrineTrantemp where FileNumber = 3"), "1100|1149");

    // A pass that finds fewer rows than its TOP ends the split: the index goes, so that the
    // writes to staged rows until the next split do not keep it up; the next split makes it again.
    const std::string splitIndex = "ix$dbo$TavrineTrantemp$PreparedDate$Status$Sol_ID$ReferenceNo$null$FileNumber";
    ASSERT_EQ(exec(split + "9"), "0");
    EXPECT_EQ(indexes().find(splitIndex), std::string::npos);
    ASSERT_EQ(exec("update kolvazal.dbo.TavrineTrantemp set Sol_ID = Sol_ID, filenumber = null where filenumber >= 7"), "100");
    ASSERT_EQ(exec(split + "7"), "50");
    EXPECT_NE(indexes().find(splitIndex), std::string::npos);
    ASSERT_EQ(exec(split + "8"), "50");
    ASSERT_EQ(exec(split + "9"), "0");
    EXPECT_EQ(indexes().find(splitIndex), std::string::npos);
    EXPECT_EQ(rows("select FileNumber, min(Sol_ID), max(Sol_ID) from kolvazal.dbo.TavrineTrantemp where FileNumber >= 7 group by FileNumber"),
              "7|1300|1349;8|1350|1399");
}

// The table was measured while every file number was null; once the split ends, a search of one
// file seeks its rows instead of reading the whole table. The file-number index, made while the
// column was still mostly null, leaves the nulls out: numbering a row then adds one entry instead
// of also taking one out of a long run of nulls spread over the whole index.
TEST_F(EngineIndexes, AFinishedSplitIsMeasuredSoThatOneFileIsSought) {
    stageScattered(4000, 10000);
    ASSERT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber = 1"), "0");
    const std::string split = orderedSplit(500);
    for (int file = 1; file <= 8; ++file) ASSERT_EQ(exec(split + std::to_string(file)), "500");
    ASSERT_EQ(exec(split + "9"), "0");
    EXPECT_EQ(rows("select count(*), max(Sol_ID) from kolvazal.dbo.TavrineTrantemp where FileNumber = 3"), "500|11499");
    EXPECT_EQ(statementStatus("max(", SQLITE_STMTSTATUS_FULLSCAN_STEP), 0);
    EXPECT_NE(indexDefinition("ix$dbo$TavrineTrantemp$FileNumber").find("WHERE \"FileNumber\" IS NOT NULL"), std::string::npos);
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber is null"), "4");
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp t inner join kolvazal.dbo.TavrineTrantemp u"
                   " on u.FileNumber = t.FileNumber where t.ReferenceNo = 'S7'"),
              "500");
    // A column most rows fill keeps every row in its index.
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where Sol_ID = '10000'"), "1");
    EXPECT_EQ(indexDefinition("ix$dbo$TavrineTrantemp$Sol_ID").find("WHERE"), std::string::npos);
}

TEST_F(EngineIndexes, StayOutOfTheCatalogAndComeBackAfterRebuildAndRollback) {
    const std::string catalog =
        "select TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE from kolvazal.INFORMATION_SCHEMA.TABLE_CONSTRAINTS order by 1, 2";
    const std::string before = rows(catalog);
    const std::string search = "select rtrim(ReferenceNo) from kolvazal.dbo.WorkerRecords where WorkerAccount = 'acc1'";
    EXPECT_EQ(rows(search), "R1");
    EXPECT_EQ(indexes(), "ix$dbo$WorkerRecords$WorkerAccount");
    EXPECT_EQ(rows(catalog), before);

    ASSERT_NE(exec("alter table kolvazal.dbo.WorkerRecords alter column WorkerAccount varchar(40) null").rfind("error", 0), 0u);
    EXPECT_EQ(indexes(), "");
    EXPECT_EQ(rows(search), "R1");
    EXPECT_EQ(indexes(), "ix$dbo$WorkerRecords$WorkerAccount");
    EXPECT_EQ(rows(catalog), before);

    server->beginTransaction();
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber = 1"), "0");
    EXPECT_EQ(indexes(), "ix$dbo$TavrineTrantemp$FileNumber ix$dbo$WorkerRecords$WorkerAccount");
    server->rollback();
    EXPECT_EQ(indexes(), "ix$dbo$WorkerRecords$WorkerAccount");
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where FileNumber = 1"), "0");
    EXPECT_EQ(indexes(), "ix$dbo$TavrineTrantemp$FileNumber ix$dbo$WorkerRecords$WorkerAccount");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
