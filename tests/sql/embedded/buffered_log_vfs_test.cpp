// The log writes gathered into large writes: every commit is in the file when it is published, so
// another connection (the checkpointer's, another program's) reads it at once, and a copy of the
// files taken right after a commit recovers it from the log alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sql/embedded/BufferedLogVfs.h"
#include "sql/embedded/SqliteHandles.h"
#include "support/TempFolder.h"

namespace tavrine::sql::embedded {
namespace {

class BufferedLogVfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = (folder.path() / "server.db").string();
        writer = open(file, bufferedLogVfs());
        // A 20-page cache spills: frames are written ahead of commits and some rewritten in place.
        exec(writer, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=20;"
                     "PRAGMA wal_autocheckpoint=0; CREATE TABLE t (id INTEGER PRIMARY KEY, tag INTEGER, x BLOB)");
        exec(writer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                     " INSERT INTO t SELECT i, 0, randomblob(1500) FROM n");
    }

    static Database open(const std::string& path, const char* vfs = nullptr) {
        Database db;
        EXPECT_EQ(db.open(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        return db;
    }
    static void exec(sqlite3* db, const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    static std::string text(sqlite3* db, const std::string& sql) {
        Statement q;
        EXPECT_EQ(q.prepare(db, sql), SQLITE_OK) << sqlite3_errmsg(db);
        if (sqlite3_step(q.get()) != SQLITE_ROW) return "error: " + std::string(sqlite3_errmsg(db));
        const auto* value = sqlite3_column_text(q.get(), 0);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    // Transaction `n` tags and rewrites n rows spread over the table (about n / 2 pages).
    void commitTagged(int n) {
        exec(writer, "UPDATE t SET tag = " + std::to_string(n) + ", x = randomblob(1500) WHERE id % 300 < " +
                         std::to_string(n));
    }
    static std::string expected(int n) { return std::to_string(n) + "|" + std::to_string(n); }
    static std::string seen(sqlite3* db, int n) {
        return text(db, "SELECT count(*) || '|' || coalesce(min(tag), 0) FROM t WHERE tag = " + std::to_string(n));
    }

    testsupport::TempFolder folder;
    std::string file;
    Database writer;
};

TEST_F(BufferedLogVfsTest, AnotherConnectionReadsEveryCommitAtOnce) {
    Database reader = open(file);
    // Commits of 1 to 120 rows: their last frames fall at every place of a full buffer.
    for (int n = 1; n <= 120; ++n) {
        commitTagged(n);
        ASSERT_EQ(seen(reader, n), expected(n)) << "commit " << n;
        if (n % 17 == 0) exec(reader, "PRAGMA wal_checkpoint(PASSIVE)");
    }
    EXPECT_EQ(text(reader, "PRAGMA integrity_check"), "ok");
}

TEST_F(BufferedLogVfsTest, ACopyTakenAfterACommitRecoversItFromTheLog) {
    // A transaction larger than the cache, then one rolled back: the writes of both must not
    // leave the next commit's frames, or their rewritten checksums, behind in memory.
    exec(writer, "BEGIN; UPDATE t SET tag = 500, x = randomblob(1500); UPDATE t SET x = randomblob(1500) WHERE id % 2 = 0; COMMIT");
    exec(writer, "BEGIN; UPDATE t SET x = randomblob(1500); ROLLBACK");
    commitTagged(7);
    const std::filesystem::path copy = folder.path() / "copy.db";
    std::filesystem::copy_file(file, copy);
    std::filesystem::copy_file(file + "-wal", copy.string() + "-wal");
    Database recovered = open(copy.string());
    EXPECT_EQ(seen(recovered, 7), expected(7));
    EXPECT_EQ(text(recovered, "SELECT count(*) FROM t WHERE tag = 500"), "293");
    EXPECT_EQ(text(recovered, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace tavrine::sql::embedded
