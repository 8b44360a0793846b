// Shapes the public conformance suite found answered wrongly or taking the process down: each is
// answered as SQL Server answers it, or refused with SQL Server's error number.
#include <cctype>

#include "engine_fixture.h"

namespace tavrine::sql::embedded::testing {
namespace {

class Conformance : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server->execute("CREATE TABLE tab0 (pk INTEGER PRIMARY KEY, col0 INTEGER, col1 FLOAT, col2 VARCHAR(20))");
        server->execute("INSERT INTO tab0 VALUES (0, 10, 1.5, 'a'), (1, 20, 2.5, 'B'), (2, NULL, 3.5, 'c')");
        server->execute("CREATE TABLE tab1 (pk INTEGER PRIMARY KEY, col0 INTEGER)");
        server->execute("INSERT INTO tab1 VALUES (0, 10), (1, 30)");
    }
};

TEST_F(Conformance, AnswersAsSqlServer) {
    const Case cases[] = {
        // Each BETWEEN bound converts the value its own way.
        {"SELECT CASE WHEN 5 BETWEEN 1 AND 2.5 THEN 1 ELSE 0 END", "0"},
        {"SELECT CASE WHEN 2 BETWEEN 1 AND 2.5 THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN 5 NOT BETWEEN 1 AND 2.5 THEN 1 ELSE 0 END", "1"},
        {"SELECT COUNT(*) FROM tab0 WHERE col0 BETWEEN 5 AND 19.5", "1"},
        // Minus signs in a row stay operators.
        {"SELECT ( - - 98 )", "98"},
        {"SELECT col0 - - - 29 FROM tab0 WHERE pk = 0", "-19"},
        {"SELECT - - - col0 FROM tab0 WHERE pk = 1", "-20"},
        // Joins: cross, parenthesised, aggregates over them.
        {"SELECT COUNT(*) FROM tab0 AS cor0 CROSS JOIN tab0 AS cor1", "9"},
        {"SELECT + COUNT ( * ) * + COUNT ( * ), COUNT ( DISTINCT 74 ) FROM tab0 AS cor0 CROSS JOIN tab0 AS cor1", "81"},
        {"SELECT + + MIN ( ALL - + 32 ) AS col0, + COUNT ( * ) * + COUNT ( * ) FROM ( tab0 AS cor0 CROSS JOIN tab0 cor1 )", "-32"},
        {"SELECT COUNT(*) FROM tab0 cor0 CROSS JOIN tab0 AS cor1 WHERE NULL IS NOT NULL", "0"},
        // A value divided by zero is an error (NULL divided by zero is NULL: below).
        {"SELECT col0 / 0 FROM tab0 WHERE pk = 0", "error 8134"},
        {"SELECT col0 % 0 FROM tab0 WHERE pk = 0", "error 8134"},
        // EXCEPT and INTERSECT, INTERSECT binding tighter than UNION.
        {"SELECT col0 FROM tab0 EXCEPT SELECT col0 FROM tab1 ORDER BY 1", ""},
        {"SELECT COUNT(*) FROM (SELECT col0 FROM tab0 EXCEPT SELECT col0 FROM tab1) AS d", "2"},
        {"SELECT col0 FROM tab0 INTERSECT SELECT col0 FROM tab1", "10"},
        {"SELECT COUNT(*) FROM (SELECT 1 AS x UNION SELECT 2 INTERSECT SELECT 3) AS d", "1"},
        {"SELECT COUNT(*) FROM (SELECT 1 AS x INTERSECT SELECT 1 UNION SELECT 2) AS d", "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(c.sql), c.expected) << c.sql;
    EXPECT_EQ(rows("SELECT MAX(col0) / COUNT(*) FROM tab0 WHERE 1 = 0"), "NULL");
    EXPECT_EQ(rows("SELECT col0 / 0, col0 % 0 FROM tab0 WHERE pk = 2"), "NULL|NULL");
}

TEST_F(Conformance, RefusesWithSqlServerErrors) {
    const Case cases[] = {
        {"SELECT 1 FROM tab0 WHERE", "error 102"},
        {"SELECT col0 FROM tab0 EXCEPT SELECT col0, pk FROM tab1", "error 205"},
        {"CREATE INDEX i1 ON tab0 (nosuch)", "error 1911"},
        {"CREATE INDEX i1 ON nosuch (col0)", "error 208"},
        {"DROP INDEX nosuch ON tab0", "error 3701"},
        {"DROP VIEW nosuch", "error 3701"},
        {"DROP VIEW tab0", "error 3701"},
        {"CREATE VIEW v1 AS SELECT col0 + 1 FROM tab0", "error 4511"},
        {"CREATE VIEW v1 AS SELECT col0, col0 FROM tab0", "error 4506"},
        {"SELECT SUM(MAX(col0)) FROM tab0", "error 130"},
        {"SELECT COUNT((SELECT 1)) FROM tab0", "error 130"},
        {"SELECT COUNT(*) FROM tab0 GROUP BY COUNT(*)", "error 144"},
        {"SELECT COUNT(*) FROM tab0 GROUP BY (SELECT 1)", "error 144"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(c.sql), c.expected) << c.sql;
}

// Statements the binder lets through and SQLite refuses come back with a number of SQL Server's,
// never with SQLite's own text.
TEST_F(Conformance, SqliteRefusalsNeverLeak) {
    for (const char* sql : {"SELECT MAX(col0) FROM tab0 WHERE COUNT(*) > 0", "UPDATE tab0 SET col0 = COUNT(*)"}) {
        try {
            server->query(sql);
            ADD_FAILURE() << sql << " ran";
        } catch (const SqlError& e) {
            EXPECT_NE(e.number(), 0) << sql << ": " << e.what();
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e.what()[0]))) << sql << ": " << e.what();
        }
    }
}

TEST_F(Conformance, ViewsReadLikeTablesAndDropCleanly) {
    EXPECT_EQ(exec("CREATE VIEW v1 AS SELECT pk, col0 * 2 AS twice FROM tab0 WHERE col0 > 10"), "-1");
    EXPECT_EQ(outcome("CREATE VIEW v1 AS SELECT 1 AS x"), "error 2714");
    EXPECT_EQ(rows("SELECT * FROM v1"), "1|40");
    EXPECT_EQ(rows("SELECT v.twice + t.col0 FROM v1 v JOIN tab1 t ON t.pk = v.pk"), "70");
    EXPECT_EQ(exec("CREATE VIEW v2 (a, b) AS SELECT col2, pk FROM tab0"), "-1");
    EXPECT_EQ(rows("SELECT b FROM v2 WHERE a = 'b'"), "1");
    EXPECT_EQ(outcome("DROP TABLE v1"), "error 3705");
    EXPECT_EQ(outcome("TRUNCATE TABLE v1"), "error 4708");
    EXPECT_EQ(outcome("ALTER TABLE v1 ADD extra INT NULL"), "error 4929");
    EXPECT_EQ(rows("SELECT TABLE_NAME, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME LIKE 'v%' ORDER BY 1"), "v1|VIEW;v2|VIEW");
    EXPECT_EQ(rows("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.VIEWS ORDER BY 1"), "v1;v2");
    EXPECT_EQ(outcome("INSERT INTO v1 VALUES (5, 6)"), "error 50001");
    EXPECT_EQ(exec("DROP VIEW v1, v2"), "-1");
    // A view of plain columns of one table changes that table's rows.
    EXPECT_EQ(exec("CREATE VIEW v3 AS SELECT pk AS id, col0 FROM tab0 WHERE col0 > 10"), "-1");
    EXPECT_EQ(exec("UPDATE v3 SET col0 = col0 + 5"), "1");
    EXPECT_EQ(rows("SELECT pk, col0 FROM tab0 ORDER BY pk"), "0|10;1|25;2|NULL");
    EXPECT_EQ(rows("SELECT * FROM v3"), "1|25");
    EXPECT_EQ(exec("DELETE FROM v3 WHERE id = 1"), "1");
    EXPECT_EQ(rows("SELECT pk FROM tab0 ORDER BY pk"), "0;2");
    EXPECT_EQ(exec("DROP VIEW v3"), "-1");
    EXPECT_EQ(outcome("SELECT * FROM v1"), "error 208");
    EXPECT_EQ(outcome("DROP VIEW v1"), "error 3701");
}

TEST_F(Conformance, IndexesAreCreatedCheckedAndDropped) {
    EXPECT_EQ(exec("CREATE INDEX idx_tab0_0 ON tab0 (col0 DESC, col1)"), "-1");
    EXPECT_EQ(outcome("CREATE INDEX idx_tab0_0 ON tab0 (col1)"), "error 1913");
    EXPECT_EQ(exec("CREATE INDEX idx_tab0_0 ON tab1 (col0)"), "-1");  // names are per table
    EXPECT_EQ(rows("SELECT pk FROM tab0 WHERE col0 = 20"), "1");
    EXPECT_EQ(exec("DROP INDEX idx_tab0_0 ON tab0"), "-1");
    EXPECT_EQ(exec("DROP INDEX tab1.idx_tab0_0"), "-1");
    EXPECT_EQ(outcome("DROP INDEX tab1.idx_tab0_0"), "error 3701");
    EXPECT_EQ(exec("CREATE UNIQUE INDEX u1 ON tab1 (col0)"), "-1");
    EXPECT_NE(exec("INSERT INTO tab1 VALUES (2, 10)").rfind("error", 0), std::string::npos);
    EXPECT_EQ(exec("INSERT INTO tab0 VALUES (3, 10, 0, 'd')"), "1");
    EXPECT_EQ(outcome("CREATE UNIQUE INDEX u2 ON tab0 (col0)"), "error 1505");
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
