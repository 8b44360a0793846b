#include "sql/embedded/AppLocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "sql/SqlError.h"

namespace tavrine::sql::embedded {
namespace {

// Resource names are compared byte for byte; hex keeps any of them a valid file name.
std::string fileName(const std::string& database, const std::string& resource) {
    static const char digits[] = "0123456789abcdef";
    std::string name = database + ".";
    for (unsigned char c : resource) {
        name += digits[c >> 4];
        name += digits[c & 15];
    }
    return name + ".applock";
}

std::string keyOf(const std::string& database, const std::string& resource) { return database + '\0' + resource; }

}  // namespace

int AppLocks::acquire(const std::filesystem::path& serverFolder, const std::string& database, const std::string& resource,
                      bool exclusive, std::int64_t timeoutMs) {
    const std::string key = keyOf(database, resource);
    if (auto it = held_.find(key); it != held_.end()) {
        ++it->second.count;
        return 0;
    }
    const auto folder = serverFolder / "applocks";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / fileName(database, resource);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw SqlError("Cannot open the application lock file '" + path.string() + "': " + std::strerror(errno));
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    bool waited = false;
    while (::flock(fd, operation) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            throw SqlError("Cannot take the application lock '" + resource + "': " + reason);
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return -1;
        }
        waited = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    held_[key] = Held{.fd = fd, .count = 1};
    return waited ? 1 : 0;
}

bool AppLocks::release(const std::string& database, const std::string& resource) {
    auto it = held_.find(keyOf(database, resource));
    if (it == held_.end()) return false;
    if (--it->second.count == 0) {
        ::close(it->second.fd);  // closing the descriptor drops its lock
        held_.erase(it);
    }
    return true;
}

void AppLocks::releaseAll() {
    for (auto& [key, held] : held_) ::close(held.fd);
    held_.clear();
}

}  // namespace tavrine::sql::embedded
