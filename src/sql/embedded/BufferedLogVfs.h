#pragma once
// A file layer over SQLite's default one that gathers the writes to write-ahead logs into large
// writes. SQLite writes each log frame as two small writes (its 24-byte header, then the page), so
// a statement changing rows on many pages makes two system calls per page, each covering parts of
// two file blocks. Here consecutive frames collect in a buffer that goes to the file in one write
// when it is full, when a write or read falls outside it, on sync, truncate, size or close, and at
// the latest when a commit frame is complete: SQLite publishes a commit to other connections only
// after its last frame's write returns, so no reader can look for a frame still held here, and a
// failed write fails the commit that needed it.
namespace tavrine::sql::embedded {

// The layer's name for sqlite3_open_v2, registered on first use (not as the default).
const char* bufferedLogVfs();

}  // namespace tavrine::sql::embedded
