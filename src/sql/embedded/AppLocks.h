#pragma once
// Application locks (sp_getapplock / sp_releaseapplock) owned by one session. Each resource is an
// advisory lock (flock) on a file of the server's folder, taken through a descriptor of the
// session's own: other processes and other connections of this process are refused alike, and
// the kernel releases the lock when the connection closes or its process dies.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tavrine::sql::embedded {

class AppLocks {
public:
    AppLocks() = default;
    AppLocks(const AppLocks&) = delete;
    AppLocks& operator=(const AppLocks&) = delete;
    ~AppLocks() { releaseAll(); }

    // The procedure's return codes: 0 granted at once, 1 granted after waiting, -1 timed out.
    // A negative timeout waits without end. Taking a lock the session holds counts it again.
    int acquire(const std::filesystem::path& serverFolder, const std::string& database, const std::string& resource,
                bool exclusive, std::int64_t timeoutMs);
    // False when the session does not hold the lock; the last release unlocks it.
    bool release(const std::string& database, const std::string& resource);
    void releaseAll();

private:
    struct Held {
        int fd = -1;
        int count = 0;
    };
    std::map<std::string, Held> held_;  // by database + '\0' + resource
};

}  // namespace tavrine::sql::embedded
