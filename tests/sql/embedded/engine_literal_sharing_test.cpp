// Statements that differ only in string literals share one translation and one prepared SQLite
// statement, and give the same answers and errors as each would alone.
#include <sqlite3.h>

#include "engine_fixture.h"
#include "sql/embedded/Session.h"

namespace tavrine::sql::embedded::testing {
namespace {

class LiteralSharing : public EngineTest {
protected:
    // How many of the session's prepared statements contain `fragment`.
    int prepared(const std::string& fragment) {
        int n = 0;
        sqlite3* db = dynamic_cast<Session&>(*server).handle();
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
            n += std::string(sqlite3_sql(s)).find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(LiteralSharing, SameShapeSharesOneStatementWithEachValuesAnswer) {
    const std::string lookup = "select rtrim(ReferenceNo) from kolvazal.dbo.WorkerRecords where WorkerAccount = ";
    EXPECT_EQ(rows(lookup + "'acc1'"), "R1");
    EXPECT_EQ(rows(lookup + "'ACC3'"), "r3");
    EXPECT_EQ(rows(lookup + "'it''s'"), "");
    EXPECT_EQ(prepared("\"WorkerAccount\" = ?"), 1);
    EXPECT_EQ(rows(lookup + "'0012345678'"), "R2") << "another length is another shape";

    const std::string update = "update kolvazal.dbo.TavrineTrantemp set Remarks = 'seen' where ReferenceNo = ";
    EXPECT_EQ(exec(update + "'R1'"), "1");
    EXPECT_EQ(exec(update + "'R2'"), "1");
    EXPECT_EQ(rows("select count(*) from kolvazal.dbo.TavrineTrantemp where Remarks = 'seen'"), "2");
}

TEST_F(LiteralSharing, LiteralsThatAreMeaningAndErrorsStayTheirOwn) {
    // The type text of .value() decides the result's type: each statement keeps its own.
    EXPECT_EQ(rows("select cast('<M>abc</M>' as xml).value('/M[1]', 'varchar(1)')"), "a");
    EXPECT_EQ(rows("select cast('<M>abc</M>' as xml).value('/M[1]', 'varchar(3)')"), "abc");
    EXPECT_EQ(rows("select convert(datetime, '02/30/2026')").rfind("error: The conversion", 0), 0u);
    EXPECT_EQ(rows("select convert(varchar(10), convert(datetime, '02/28/2026'), 101)"), "02/28/2026");
    const std::string insert = "insert into kolvazal.dbo.WorkerRecords (MsgSerial, ReferenceNo) values (newid(), ";
    EXPECT_EQ(exec(insert + "'R9')"), "1");
    EXPECT_NE(exec(insert + "'R1')").find("The duplicate key value is (R1"), std::string::npos);
}

// Batches of one shape are parsed once; each runs with its own values, and a batch whose
// literals are read by the interpreter or decide a type runs as its own text.
TEST_F(LiteralSharing, BatchesOfOneShapeRunWithTheirOwnValues) {
    auto mark = [&](const std::string& reference, const std::string& remark) {
        return rows("set rowcount 1; update kolvazal.dbo.TavrineTrantemp set Remarks = '" + remark + "' where ReferenceNo = '" + reference +
                    "'; set rowcount 0; select rtrim(ReferenceNo) + ':' + rtrim(Remarks) from kolvazal.dbo.TavrineTrantemp where ReferenceNo = '" +
                    reference + "'");
    };
    EXPECT_EQ(mark("R1", "one"), "R1:one");
    EXPECT_EQ(mark("R2", "two"), "R2:two");
    EXPECT_EQ(mark("R1", "uno"), "R1:uno");

    auto variable = [&](const std::string& value) { return rows("declare @v varchar(5); set @v = '" + value + "'; select @v + 'x'"); };
    EXPECT_EQ(variable("aa"), "aax");
    EXPECT_EQ(variable("bb"), "bbx");

    auto typed = [&](const std::string& type) {
        return rows("select 'z' where 'a' = 'a'; select cast('<M>abc</M>' as xml).value('/M[1]', '" + type + "')");
    };
    EXPECT_EQ(typed("varchar(1)"), "z");
    auto all = dynamic_cast<Session&>(*server).queryAll("select 'z' where 'a' = 'a'; select cast('<M>abc</M>' as xml).value('/M[1]', 'varchar(3)')");
    ASSERT_EQ(all.size(), 2u);
    ASSERT_TRUE(all[1]->next());
    EXPECT_EQ(all[1]->at(0).toText(), "abc");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
