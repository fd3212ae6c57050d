#include "engine/store/WalHeadroom.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {
namespace {

constexpr std::int64_t kWalHeaderBytes = 32;
constexpr std::int64_t kFrameHeaderBytes = 24;

/// The integer a pragma answers with (0 when it gives none).
sqlite3_int64 pragmaNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_int64 value = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

bool inWalMode(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        wal = mode && std::string_view(mode) == "wal";
    }
    sqlite3_finalize(stmt);
    return wal;
}

} // namespace

void WalHeadroom::attach(sqlite3* db) {
    *this = WalHeadroom();
    // Anywhere else the "log" would be a rollback journal, whose length means something.
    if (!inWalMode(db)) return;
    db_ = db;
    pageBytes_ = pragmaNumber(db, "PRAGMA page_size");
    autocheckpointFrames_ = static_cast<int>(pragmaNumber(db, "PRAGMA wal_autocheckpoint"));
    sqlite3_wal_hook(db, &WalHeadroom::onCommit, this);
}

void WalHeadroom::detach() {
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    db_ = nullptr;
}

bool WalHeadroom::wanted() const { return db_ && !gaveUp_ && allocated_ - framesEnd() < kChunkBytes / 2; }

void WalHeadroom::make() {
    if (!wanted()) return;
    sqlite3_file* wal = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK || !wal ||
        !wal->pMethods || wal->pMethods->xFileSize(wal, &size) != SQLITE_OK) {
        gaveUp_ = true;
        return;
    }
    allocated_ = size;
    if (!wanted()) return;  // the space is there already (another writer, or a log left by a crash)
    static char zeros[kChunkBytes];
    if (wal->pMethods->xWrite(wal, zeros, static_cast<int>(kChunkBytes), size) != SQLITE_OK) {
        gaveUp_ = true;
        return;
    }
    allocated_ = size + kChunkBytes;
}

int WalHeadroom::onCommit(void* self, sqlite3* db, const char* name, int frames) {
    auto* me = static_cast<WalHeadroom*>(self);
    me->frames_ = frames;
    // What the connection's own automatic checkpoint does, which this hook replaces.
    if (me->autocheckpointFrames_ > 0 && frames >= me->autocheckpointFrames_) {
        int logged = 0;
        int copied = 0;
        // Once every frame is copied back, the next commit starts the log over from its top.
        if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK &&
            logged == copied)
            me->frames_ = 0;
    }
    return SQLITE_OK;
}

std::int64_t WalHeadroom::framesEnd() const { return kWalHeaderBytes + frames_ * (pageBytes_ + kFrameHeaderBytes); }

} // namespace engine
