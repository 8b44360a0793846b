#pragma once
// Copies a connection's committed write-ahead-log pages back into their database files on a
// thread of its own, so that a long run of writes does not stop for each checkpoint's copying and
// flushing. The connection's commits only wake the thread, unless the log has grown so long that
// the writer waits for the copy, which lets the next write start the log again from its start.
#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "sql/embedded/SqliteHandles.h"

namespace tavrine::sql::embedded {

struct CheckpointLimits {
    // Log pages of a database file after which the thread copies them back: SQLite's own
    // threshold, so that a commit is as soon on disk for good as with SQLite's checkpoint (with
    // synchronous=NORMAL a commit is flushed by the checkpoint that copies it).
    int pagesBeforeCopy = 1000;
    // Log pages after which a commit waits for the copy (about 240 MB of log).
    int pagesBeforeWaiting = 60000;
};

class WalCheckpointer {
public:
    // Takes over `db`'s checkpoints: SQLite's own, run by the committing statement, stop.
    explicit WalCheckpointer(sqlite3* db, CheckpointLimits limits = {});
    // Stops the thread and closes its connections; `db`'s own close makes the last checkpoint.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    static int afterCommit(void* self, sqlite3* db, const char* schema, int pages);
    std::uint64_t request(std::string file);
    void waitFor(std::uint64_t request);
    void run();
    void checkpoint(const std::string& file);

    sqlite3* db_;
    CheckpointLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable copied_;
    std::set<std::string> due_;    // files whose log is to be copied back
    std::uint64_t requested_ = 0;  // requests made so far
    std::uint64_t served_ = 0;     // requests whose copy has ended
    bool stopping_ = false;
    std::map<std::string, Database> files_;  // the thread's own connections, by file
    std::thread thread_;
};

}  // namespace tavrine::sql::embedded
