#pragma once
// Keeps zeroed space allocated past the last frame of a connection's write-ahead log, so that a
// commit overwrites pages the file already has instead of growing it by one frame: growing a file
// a page at a time costs the kernel about four times what growing it by a whole chunk does.
#include <cstdint>

struct sqlite3;

namespace engine {

class WalHeadroom {
public:
    /// Space added at a time, in bytes.
    static constexpr std::int64_t kChunkBytes = 64 * 1024;

    /// Starts following `db`'s commits (a connection in WAL mode). Takes over the connection's
    /// commit hook and runs the automatic checkpoint itself, at the threshold the connection had.
    void attach(sqlite3* db);
    /// Stops following the connection (before it closes).
    void detach();

    /// Whether the log's free space past its last frame has run low.
    bool wanted() const;
    /// Appends a chunk of zeros past the log's end when space is wanted. Only while holding the
    /// log's write lock (inside a write transaction): then no other writer can be appending frames
    /// where the zeros go. Zeros past the last frame are what SQLite ignores after a restarted log;
    /// the file stays valid whatever happens. A failed write (full disk) is not an error: commits
    /// then grow the file as they would without this, and no more space is asked for this session.
    void make();

private:
    static int onCommit(void* self, sqlite3* db, const char* name, int frames);
    std::int64_t framesEnd() const;

    sqlite3* db_ = nullptr;
    std::int64_t pageBytes_ = 4096;
    int autocheckpointFrames_ = 0;
    /// Frames in the log after this connection's last commit (another writer may have added more).
    std::int64_t frames_ = 0;
    /// The log's size as last seen or made here.
    std::int64_t allocated_ = 0;
    bool gaveUp_ = false;
};

} // namespace engine
