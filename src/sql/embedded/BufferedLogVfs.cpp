#include "sql/embedded/BufferedLogVfs.h"

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace tavrine::sql::embedded {
namespace {

constexpr const char* kName = "tavrine-buffered-log";
// The default layer writes less than 128 KB in one call; a buffer of 120 KB holds 29 frames of
// 4 KB pages.
constexpr std::size_t kBufferBytes = 120 * 1024;
constexpr sqlite3_int64 kLogHeaderBytes = 32;
constexpr sqlite3_int64 kFrameHeaderBytes = 24;

sqlite3_vfs* defaultVfs = nullptr;
sqlite3_vfs bufferedVfs{};

std::uint32_t bigEndian32(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// The frame length a log header gives (24 bytes and a page), or 0 when it is not a log header.
sqlite3_int64 frameBytesOf(const void* logHeader) {
    const std::uint32_t magic = bigEndian32(logHeader);
    const std::uint32_t pageSize = bigEndian32(static_cast<const unsigned char*>(logHeader) + 8);
    const bool validPage = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != 0x377f0682 && magic != 0x377f0683) || !validPage) return 0;
    return kFrameHeaderBytes + pageSize;
}

struct Pending {
    std::vector<char> bytes;
    sqlite3_int64 start = 0;       // file offset of bytes[0]
    sqlite3_int64 lastEnd = -1;    // where the previous write on this file ended
    sqlite3_int64 frameBytes = 0;  // 0 until the log header has been seen
    sqlite3_int64 commitEnd = -1;  // end of a commit frame held here, or -1
};

// A log file: SQLite's handle first, the default layer's file in the bytes after it.
struct LogFile {
    sqlite3_file base;
    sqlite3_file* real;
    Pending* pending;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<LogFile*>(file)->real; }
Pending& pendingOf(sqlite3_file* file) { return *reinterpret_cast<LogFile*>(file)->pending; }

int flush(sqlite3_file* file) {
    Pending& p = pendingOf(file);
    if (p.bytes.empty()) return SQLITE_OK;
    sqlite3_file* real = realOf(file);
    const int rc = real->pMethods->xWrite(real, p.bytes.data(), static_cast<int>(p.bytes.size()), p.start);
    // A failed write drops frames of a transaction not yet committed; the error fails it.
    // A commit frame cut by a full buffer keeps its end: its page, buffered next, must follow.
    if (p.commitEnd <= p.start + static_cast<sqlite3_int64>(p.bytes.size())) p.commitEnd = -1;
    p.bytes.clear();
    return rc;
}

bool learnFrameBytes(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Pending& p = pendingOf(file);
    if (offset == 0 && amount >= kLogHeaderBytes) p.frameBytes = frameBytesOf(data);
    if (p.frameBytes == 0 && p.bytes.empty()) {
        unsigned char header[kLogHeaderBytes];
        sqlite3_file* real = realOf(file);
        if (real->pMethods->xRead(real, header, sizeof header, 0) == SQLITE_OK) p.frameBytes = frameBytesOf(header);
    }
    return p.frameBytes > 0;
}

void noteCommitFrame(Pending& p, const void* data, int amount, sqlite3_int64 offset) {
    if (offset < kLogHeaderBytes || amount < kFrameHeaderBytes || (offset - kLogHeaderBytes) % p.frameBytes != 0) return;
    // The frame header's second word is the database size after a commit, 0 in other frames.
    if (bigEndian32(static_cast<const unsigned char*>(data) + 4) != 0) p.commitEnd = offset + p.frameBytes;
}

int logWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Pending& p = pendingOf(file);
    const bool follows = offset == p.lastEnd;
    p.lastEnd = offset + amount;
    // Only a write following the previous one is held: rewrites of earlier frames (a page
    // written again in its transaction, checksums recomputed at commit) go straight through, so
    // a commit frame rewritten last cannot stay here while SQLite publishes the commit.
    if (!follows || !learnFrameBytes(file, data, amount, offset) || p.bytes.size() + amount > kBufferBytes) {
        if (const int rc = flush(file); rc != SQLITE_OK) return rc;
        if (!follows || p.frameBytes == 0 || static_cast<std::size_t>(amount) > kBufferBytes) {
            sqlite3_file* real = realOf(file);
            return real->pMethods->xWrite(real, data, amount, offset);
        }
    }
    if (p.bytes.empty()) p.start = offset;
    noteCommitFrame(p, data, amount, offset);
    const auto* bytes = static_cast<const char*>(data);
    p.bytes.insert(p.bytes.end(), bytes, bytes + amount);
    if (p.commitEnd >= 0 && p.start + static_cast<sqlite3_int64>(p.bytes.size()) >= p.commitEnd) return flush(file);
    return SQLITE_OK;
}

int logRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    const Pending& p = pendingOf(file);
    const sqlite3_int64 end = p.start + static_cast<sqlite3_int64>(p.bytes.size());
    if (!p.bytes.empty() && offset < end && offset + amount > p.start) {
        if (const int rc = flush(file); rc != SQLITE_OK) return rc;
    }
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, data, amount, offset);
}

int logClose(sqlite3_file* file) {
    const int flushed = flush(file);
    sqlite3_file* real = realOf(file);
    const int closed = real->pMethods->xClose(real);
    delete reinterpret_cast<LogFile*>(file)->pending;
    return flushed != SQLITE_OK ? flushed : closed;
}

int logTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = flush(file); rc != SQLITE_OK) return rc;
    pendingOf(file).lastEnd = -1;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int logSync(sqlite3_file* file, int flags) {
    if (const int rc = flush(file); rc != SQLITE_OK) return rc;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int logFileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (const int rc = flush(file); rc != SQLITE_OK) return rc;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int logLock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int logUnlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int logCheckReserved(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int logFileControl(sqlite3_file* file, int op, void* arg) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}
int logSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int logDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Version 1: a log file has no shared memory or memory mapping of its own.
const sqlite3_io_methods logMethods = {
    1,           logClose,         logRead,        logWrite,      logTruncate,
    logSync,     logFileSize,      logLock,        logUnlock,     logCheckReserved,
    logFileControl, logSectorSize, logDeviceCharacteristics,
    nullptr,     nullptr,          nullptr,        nullptr,       nullptr,
    nullptr,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // Database and journal files are the default layer's own, with nothing in between.
    if ((flags & SQLITE_OPEN_WAL) == 0) return defaultVfs->xOpen(defaultVfs, name, file, flags, outFlags);
    auto* log = reinterpret_cast<LogFile*>(file);
    log->base.pMethods = nullptr;
    log->real = reinterpret_cast<sqlite3_file*>(log + 1);
    log->real->pMethods = nullptr;
    log->pending = nullptr;
    const int rc = defaultVfs->xOpen(defaultVfs, name, log->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (log->real->pMethods) log->real->pMethods->xClose(log->real);
        return rc;
    }
    log->pending = new (std::nothrow) Pending;
    if (!log->pending) {
        log->real->pMethods->xClose(log->real);
        return SQLITE_NOMEM;
    }
    log->base.pMethods = &logMethods;
    return SQLITE_OK;
}

}  // namespace

const char* bufferedLogVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        defaultVfs = sqlite3_vfs_find(nullptr);
        // Everything but opening is the default layer's: its methods find their state through
        // the copied fields (the path length, the application data).
        bufferedVfs = *defaultVfs;
        bufferedVfs.pNext = nullptr;
        bufferedVfs.zName = kName;
        bufferedVfs.szOsFile = static_cast<int>(sizeof(LogFile)) + defaultVfs->szOsFile;
        bufferedVfs.xOpen = openFile;
        sqlite3_vfs_register(&bufferedVfs, 0);
    });
    return kName;
}

}  // namespace tavrine::sql::embedded
