#include "sql/embedded/WalCheckpointer.h"

namespace tavrine::sql::embedded {

WalCheckpointer::WalCheckpointer(sqlite3* db, CheckpointLimits limits) : db_(db), limits_(limits), thread_([this] { run(); }) {
    sqlite3_wal_hook(db_, &WalCheckpointer::afterCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
    sqlite3_wal_hook(db_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int WalCheckpointer::afterCommit(void* self, sqlite3* db, const char* schema, int pages) {
    auto& checkpointer = *static_cast<WalCheckpointer*>(self);
    if (pages < checkpointer.limits_.pagesBeforeCopy) return SQLITE_OK;
    const char* file = sqlite3_db_filename(db, schema);
    if (!file || !*file) return SQLITE_OK;
    const std::uint64_t request = checkpointer.request(file);
    if (pages >= checkpointer.limits_.pagesBeforeWaiting) checkpointer.waitFor(request);
    return SQLITE_OK;
}

std::uint64_t WalCheckpointer::request(std::string file) {
    std::uint64_t request = 0;
    {
        std::lock_guard lock(mutex_);
        due_.insert(std::move(file));
        request = ++requested_;
    }
    wake_.notify_one();
    return request;
}

void WalCheckpointer::waitFor(std::uint64_t request) {
    std::unique_lock lock(mutex_);
    copied_.wait(lock, [&] { return served_ >= request || stopping_; });
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !due_.empty(); });
        if (stopping_) break;
        const std::set<std::string> files = std::exchange(due_, {});
        const std::uint64_t upTo = requested_;
        lock.unlock();
        for (const auto& file : files) checkpoint(file);
        lock.lock();
        served_ = upTo;
        copied_.notify_all();
    }
    lock.unlock();
    files_.clear();
}

void WalCheckpointer::checkpoint(const std::string& file) {
    auto at = files_.find(file);
    if (at == files_.end()) {
        Database own;
        if (own.open(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) return;
        // A connection learns that its file keeps a write-ahead log when it first reads it.
        sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        at = files_.emplace(file, std::move(own)).first;
    }
    // Passive: it copies what no reader still needs and waits for no one, so a failure (another
    // process copying the same log) only leaves the copy to the next request.
    sqlite3_wal_checkpoint_v2(at->second, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace tavrine::sql::embedded
