#pragma once
// A SQLite VFS over the default one that fails the way a full disk or a failing disk does, for
// the store tests. Installed as the default VFS while it lives, so the store under test uses it
// without knowing. Full disk: a write that would grow a file fails with SQLITE_FULL and growing
// the shared-memory index fails with SQLITE_IOERR_SHMSIZE (what the unix VFS reports for ENOSPC);
// rewriting bytes already on disk still works. Failing reads: every read is SQLITE_IOERR_READ.
#include <sqlite3.h>

#include <sys/stat.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>

namespace storetest {

class FaultInjectingVfs {
public:
    FaultInjectingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        if (!real_) throw std::runtime_error("no default SQLite VFS");
        vfs_ = *real_;
        vfs_.zName = "fault-injecting";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultInjectingVfs::open;
        vfs_.pNext = nullptr;
        methods_ = {};
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("could not register the VFS");
        active() = this;
    }
    ~FaultInjectingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        active() = nullptr;
    }
    FaultInjectingVfs(const FaultInjectingVfs&) = delete;
    FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;

    std::atomic<bool> diskFull{false};
    std::atomic<bool> readsFail{false};
    /// Writes refused since the last reset, to prove a test hit the fault at all.
    std::atomic<int> refusedWrites{0};

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::string path;  // the main database's path for a main file, to find its -shm
    };

    static FaultInjectingVfs*& active() {
        static FaultInjectingVfs* vfs = nullptr;
        return vfs;
    }
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* me = static_cast<FaultInjectingVfs*>(vfs->pAppData);
        File* f = self(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        new (&f->path) std::string(name ? name : "");
        int rc = me->real_->xOpen(me->real_, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            f->path.~basic_string();
            f->base.pMethods = nullptr;
            return rc;
        }
        me->methods_ = *f->real->pMethods;
        me->methods_.xClose = &close;
        me->methods_.xRead = &read;
        me->methods_.xWrite = &write;
        me->methods_.xFileControl = &fileControl;
        if (me->methods_.iVersion >= 2) me->methods_.xShmMap = &shmMap;
        // Routed through the wrapper: the real methods take the real file.
        me->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        me->methods_.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        me->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        me->methods_.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        me->methods_.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        me->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        me->methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        me->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (me->methods_.iVersion >= 2) {
            me->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            me->methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            me->methods_.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        }
        if (me->methods_.iVersion >= 3) {
            me->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return real(f)->pMethods->xFetch(real(f), offset, amount, out);
            };
            me->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), offset, p);
            };
        }
        file->pMethods = &me->methods_;
        return SQLITE_OK;
    }

    static int close(sqlite3_file* f) {
        int rc = real(f)->pMethods->xClose(real(f));
        self(f)->path.~basic_string();
        return rc;
    }

    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (active()->readsFail) return SQLITE_IOERR_READ;
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }

    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (active()->diskFull) {
            sqlite3_int64 size = 0;
            real(f)->pMethods->xFileSize(real(f), &size);
            if (offset + amount > size) {
                ++active()->refusedWrites;
                return SQLITE_FULL;
            }
        }
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }

    static int fileControl(sqlite3_file* f, int op, void* arg) {
        // A size hint makes the unix VFS allocate the space up front.
        if (op == SQLITE_FCNTL_SIZE_HINT && active()->diskFull) {
            sqlite3_int64 size = 0;
            real(f)->pMethods->xFileSize(real(f), &size);
            if (*static_cast<sqlite3_int64*>(arg) > size) {
                ++active()->refusedWrites;
                return SQLITE_FULL;
            }
        }
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }

    static int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
        if (active()->diskFull && extend) {
            struct stat st {};
            const std::string shm = self(f)->path + "-shm";
            const long long needed = static_cast<long long>(region + 1) * regionSize;
            if (::stat(shm.c_str(), &st) != 0 || st.st_size < needed) {
                ++active()->refusedWrites;
                *out = nullptr;
                return SQLITE_IOERR_SHMSIZE;
            }
        }
        return real(f)->pMethods->xShmMap(real(f), region, regionSize, extend, out);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

} // namespace storetest
