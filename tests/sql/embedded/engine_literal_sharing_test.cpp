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

// Numbers are bound like strings where they are values; where a number decides what a statement
// means (TOP rows of an update, an ORDER BY position, ROUND's digits, SET ROWCOUNT) each keeps
// its own. The cases run in order on one session, each after a statement of the same shape.
TEST_F(LiteralSharing, NumbersAreValuesUnlessTheyDecideTheMeaning) {
    const Case cases[] = {
        {"select rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp where Amount > 1 order by 1", "r3;R4"},
        {"select rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp where Amount > 0 order by 1", "R1;R2;r3;R4"},
        {"select rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp where Amount > 9.5 order by 1", "r3;R4"},
        {"select rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp where Amount > -5 and Amount < 0.15 order by 1", "R1"},
        {"select rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp where Amount > -1 and Amount < 0.25 order by 1", "R1;R2"},
        {"select top 1 rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp order by Amount", "R1"},
        {"select top 3 rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp order by Amount", "R1;R2;R4"},
        {"select rtrim(ReferenceNo), rtrim(DorvaniNo) from kolvazal.dbo.TavrineTrantemp where Amount < 1 order by 1", "R1|acc1;R2|0012345678"},
        {"select rtrim(ReferenceNo), rtrim(DorvaniNo) from kolvazal.dbo.TavrineTrantemp where Amount < 1 order by 2", "R2|0012345678;R1|acc1"},
        {"select round(Amount, 1) from kolvazal.dbo.TavrineTrantemp where ReferenceNo = 'r3'", "1500.5"},
        {"select round(Amount, 0) from kolvazal.dbo.TavrineTrantemp where ReferenceNo = 'r3'", "1501"},
        {"select (select top 1 rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp order by Amount)", "R1"},
        {"select (select top 2 rtrim(ReferenceNo) from kolvazal.dbo.TavrineTrantemp order by Amount)",
         "error: Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, <, <= , >, >= or when the subquery is used as an expression."},
        {"select left(DorvaniNo, 2) + '|' from kolvazal.dbo.TavrineTrantemp where ReferenceNo = 'R2'", "00|"},
        {"select left(DorvaniNo, 5) + '|' from kolvazal.dbo.TavrineTrantemp where ReferenceNo = 'R2'", "00123|"},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(c.sql), c.expected) << c.sql;

    auto numbered = [&](int top, int file) {
        return exec(" ;WITH CTE AS ( SELECT TOP " + std::to_string(top) + " * From kolvazal.dbo.tavrinetrantemp where filenumber is null"
                    " order by ReferenceNo ) UPDATE CTE set filenumber = " + std::to_string(file));
    };
    EXPECT_EQ(numbered(1, 1), "1");
    EXPECT_EQ(numbered(2, 2), "2");
    EXPECT_EQ(numbered(2, 3), "1");
    EXPECT_EQ(rows("select FileNumber, count(*) from kolvazal.dbo.TavrineTrantemp group by FileNumber order by 1"), "1|1;2|2;3|1");
    auto limited = [&](int rowcount, const std::string& remark) {
        return rows("SET ROWCOUNT " + std::to_string(rowcount) + "; update kolvazal.dbo.TavrineTrantemp set Remarks = '" + remark +
                    "' where Remarks is null; SET ROWCOUNT 0; select count(*) from kolvazal.dbo.TavrineTrantemp where Remarks = '" + remark + "'");
    };
    EXPECT_EQ(limited(1, "a"), "1");
    EXPECT_EQ(limited(2, "b"), "2");
    EXPECT_EQ(limited(3, "c"), "1");
}

// A column's DEFAULT is parsed from its own text; wherever the statement's own literals stand,
// they never take the place of the DEFAULT's.
TEST_F(LiteralSharing, DefaultsKeepTheirOwnLiterals) {
    ASSERT_EQ(exec("use kolvazal"), "-1");
    ASSERT_EQ(exec("create table D (a int null, b varchar(20) null default ('zz' + convert(varchar(5), 123) + space(0) + 'y'))"), "-1");
    for (int pad = 0; pad < 60; ++pad)
        ASSERT_EQ(exec("insert D(a)values(" + std::string(static_cast<std::size_t>(pad), ' ') + std::to_string(pad) + ")"), "1");
    EXPECT_EQ(rows("select count(*), min(b), max(b) from D"), "60|zz123y|zz123y");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
