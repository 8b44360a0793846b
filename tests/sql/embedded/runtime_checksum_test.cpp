// BINARY_CHECKSUM: the properties the integrity stamps rely on, and pinned values. Stamps are
// stored in tables; if a pinned value changes, stamps written earlier stop verifying.
#include "sql/embedded/runtime_fixture.h"

namespace tavrine::sql::embedded::runtime {
namespace {

using testing::RuntimeDb;

std::string checksum(RuntimeDb& db, const std::string& arguments) { return db.eval("tsql_binary_checksum(" + arguments + ")"); }

// Values SQL Server is publicly shown to return.
TEST(RuntimeChecksum, MatchesTheServersKnownResults) {
    RuntimeDb db;
    testing::expectAll(db, {
        {"tsql_binary_checksum('varchar(10)', 'A')", "65"},
        {"tsql_binary_checksum('varchar(10)', 'AB')", "1106"},
        {"tsql_binary_checksum('int', 1)", "1"},
        {"tsql_binary_checksum('int', 2147483647)", "2147483647"},
        {"tsql_binary_checksum('int', NULL)", "2147483647"},
        {"tsql_binary_checksum('int', 1, 'int', 100)", "116"},
        {"tsql_binary_checksum('int', 3, 'int', 4)", "52"},
        {"tsql_binary_checksum('int', 1, 'int', 2)", "18"},
        {"tsql_binary_checksum('int', NULL, 'int', 100)", "-109"},
        {"tsql_binary_checksum('int', NULL, 'int', NULL)", "-2147483640"},
        {"tsql_binary_checksum('varchar(10)', '')", "0"},
    });
    // The server's documented collision: equal checksums for these three texts.
    const std::string volvo = checksum(db, "'varchar(20)', '2Volvo Director 20'");
    EXPECT_EQ(checksum(db, "'varchar(20)', '3Volvo Director 30'"), volvo);
    EXPECT_EQ(checksum(db, "'varchar(20)', '4Volvo Director 40'"), volvo);
    EXPECT_NE(checksum(db, "'varchar(10)', 'DECIPHER'"), checksum(db, "'varchar(10)', 'decipher'"));
}

TEST(RuntimeChecksum, DependsOnEveryArgumentItsOrderCaseAndType) {
    RuntimeDb db;
    const std::string base = checksum(db, "'varchar(20)', 'REF1', 'money', 15000, 'char(1)', 'P'");
    const char* variants[] = {
        "'varchar(20)', 'REF2', 'money', 15000, 'char(1)', 'P'",
        "'varchar(20)', 'REF1', 'money', 15001, 'char(1)', 'P'",
        "'varchar(20)', 'REF1', 'money', 15000, 'char(1)', 'R'",
        "'varchar(20)', 'REF1', 'money', 15000, 'char(1)', NULL",
        "'varchar(20)', 'ref1', 'money', 15000, 'char(1)', 'P'",
        "'char(21)', 'REF1', 'money', 15000, 'char(1)', 'P'",
        "'nvarchar(20)', 'REF1', 'money', 15000, 'char(1)', 'P'",
        "'varchar(20)', 'REF1 ', 'money', 15000, 'char(1)', 'P'",
        "'char(1)', 'P', 'money', 15000, 'varchar(20)', 'REF1'",
        "'varchar(20)', 'REF1', 'money', 15000",
    };
    for (const char* v : variants) EXPECT_NE(checksum(db, v), base) << v;
    EXPECT_EQ(checksum(db, "'varchar(20)', 'REF1', 'money', 15000, 'char(1)', 'P'"), base);
    // char(n) values count with their padding, stored or not. (The byte rule has a period of eight
    // bytes: a run of 16 equal bytes cancels out, so 'REF1' in char(20) and in varchar collide.)
    EXPECT_EQ(checksum(db, "'char(20)', 'REF1'"), checksum(db, "'varchar(20)', 'REF1'"));
    EXPECT_EQ(checksum(db, "'char(5)', 'ab'"), checksum(db, "'char(5)', 'ab   '"));
    EXPECT_NE(checksum(db, "'varchar(5)', 'ab'"), checksum(db, "'varchar(5)', 'ab   '"));
    // NULL differs from '' and from 0 (though not from the largest int, as on the server)
    EXPECT_NE(checksum(db, "'varchar(5)', NULL"), checksum(db, "'varchar(5)', ''"));
    EXPECT_NE(checksum(db, "'int', NULL"), checksum(db, "'int', 0"));
    // types wider than four bytes still depend on every part
    EXPECT_NE(checksum(db, "'bigint', 4294967296"), checksum(db, "'bigint', 0"));
    EXPECT_NE(checksum(db, "'datetime', '2025-01-15 10:30:00.000'"), checksum(db, "'datetime', '2025-01-15 10:30:00.003'"));
    EXPECT_NE(checksum(db, "'datetime', '2025-01-15 10:30:00.000'"), checksum(db, "'datetime', '2025-01-16 10:30:00.000'"));
}

TEST(RuntimeChecksum, PinnedValuesNeverChange) {
    RuntimeDb db;
    testing::expectAll(db, {
        {"tsql_binary_checksum('varchar(15)', 'RT58KLOVW@PZMXQ')", "1680025435"},
        {"tsql_binary_checksum('uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964FF', 'char(50)', 'REF-001', "
         "'char(1)', 'P', 'datetime', '2025-01-15 10:30:00.000', 'char(200)', 'Invalid PO Code', "
         "'varchar(15)', 'RT58KLOVW@PZMXQ')",
         "-422386610"},
        {"tsql_binary_checksum('uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964FF', 'money', 12345678, "
         "'int', 42, 'datetime', NULL, 'varchar(15)', 'RT58KLOVW@PZMXQ')",
         "-2001494172"},
        {"tsql_binary_checksum('decimal(17,2)', 15000, 'bigint', -1, 'smallint', 7, 'bit', 1, 'tinyint', 255)", "999819247"},
        {"tsql_binary_checksum('nvarchar(10)', 'Äpfel', 'varchar(10)', 'Äpfel€', 'float', 1.5, 'real', 1.5)", "-1804914603"},
        {"tsql_binary_checksum('smalldatetime', '2025-01-15 10:30:00.000', 'date', '2025-01-15 00:00:00.000', "
         "'varbinary(4)', x'DEADBEEF', 'binary(6)', x'DEADBEEF', 'decimal(38,4)', -5)",
         "1865178467"},
    });
}

TEST(RuntimeChecksum, RejectsMalformedCalls) {
    RuntimeDb db;
    EXPECT_EQ(checksum(db, "'int'"), "error: tsql_binary_checksum takes pairs of a type name and a value.");
    EXPECT_EQ(checksum(db, "'uniqueidentifier', 'nope'"),
              "error: Conversion failed when converting from a character string to uniqueidentifier.");
    EXPECT_EQ(checksum(db, "'', 1"), checksum(db, "'bigint', 1"));
    EXPECT_EQ(checksum(db, "'uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964F'"),
              "error: Conversion failed when converting from a character string to uniqueidentifier.");
    EXPECT_EQ(checksum(db, "'uniqueidentifier', '6F9619FF-8B86-D011-B42D+00C04FC964FF'"),
              "error: Conversion failed when converting from a character string to uniqueidentifier.");
}

// A GUID hashes as its 16 bytes, however its text is written.
TEST(RuntimeChecksum, GuidTextFormsHashAlike) {
    RuntimeDb db;
    const std::string canonical = checksum(db, "'uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964FF'");
    EXPECT_EQ(checksum(db, "'uniqueidentifier', '6f9619ff-8b86-d011-b42d-00c04fc964ff'"), canonical);
    EXPECT_EQ(checksum(db, "'uniqueidentifier', '{6F9619FF-8B86-D011-B42D-00C04FC964FF}'"), canonical);
    EXPECT_EQ(checksum(db, "'uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964FFXYZ'"), canonical);
    EXPECT_NE(checksum(db, "'uniqueidentifier', '6F9619FF-8B86-D011-B42D-00C04FC964FE'"), canonical);
}

}  // namespace
}  // namespace tavrine::sql::embedded::runtime
