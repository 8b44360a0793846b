// The write-ahead log copied back on the checkpointer's thread: the log starts again instead of
// growing with every write, nothing written is lost, and a reader holding an old snapshot (another
// PC's report) neither blocks the writer nor loses its rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sql/embedded/SqliteHandles.h"
#include "sql/embedded/WalCheckpointer.h"
#include "support/TempFolder.h"

namespace tavrine::sql::embedded {
namespace {

constexpr int kFrameBytes = 4096 + 24;

class WalCheckpointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = (folder.path() / "server.db").string();
        writer = open();
        exec(writer, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE t (x BLOB)");
    }

    Database open() {
        Database db;
        EXPECT_EQ(db.open(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        return db;
    }
    static void exec(sqlite3* db, const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    static std::int64_t count(sqlite3* db) {
        Statement q;
        EXPECT_EQ(q.prepare(db, "SELECT count(*) FROM t"), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(q.get()), SQLITE_ROW);
        return sqlite3_column_int64(q.get(), 0);
    }
    // Each write commits four rows of 3,000 bytes: four pages of the table and one of the tree.
    void write(int transactions) {
        for (int i = 0; i < transactions; ++i)
            exec(writer, "INSERT INTO t SELECT randomblob(3000) FROM (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4)");
    }
    std::uintmax_t logBytes() const { return std::filesystem::file_size(file + "-wal"); }

    testsupport::TempFolder folder;
    std::string file;
    Database writer;
};

TEST_F(WalCheckpointerTest, TheLogIsCopiedBackAndStartsAgain) {
    {
        WalCheckpointer checkpointer(writer, {.pagesBeforeCopy = 20, .pagesBeforeWaiting = 100});
        write(300);  // about 1,500 pages: uncopied, the log would hold them all
        EXPECT_LT(logBytes(), 120u * kFrameBytes);
        Database reader = open();
        EXPECT_EQ(count(reader), 1200);
    }
    writer.close();  // the last connection copies the rest and removes the log
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    Database again = open();
    EXPECT_EQ(count(again), 1200);
}

TEST_F(WalCheckpointerTest, AReaderOnAnOldSnapshotNeitherBlocksTheWriterNorLosesItsRows) {
    write(10);
    Database reader = open();
    exec(reader, "BEGIN");
    ASSERT_EQ(count(reader), 40);
    {
        WalCheckpointer checkpointer(writer, {.pagesBeforeCopy = 20, .pagesBeforeWaiting = 100});
        write(100);  // past the waiting limit while the log cannot be copied whole
        EXPECT_EQ(count(reader), 40);
        exec(reader, "COMMIT");
        EXPECT_EQ(count(reader), 440);
        write(200);  // uncopied, the log would now hold about 1,550 pages
        EXPECT_LT(logBytes(), 800u * kFrameBytes);
    }
    EXPECT_EQ(count(reader), 1240);
}

}  // namespace
}  // namespace tavrine::sql::embedded
