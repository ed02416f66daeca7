/*
 * Wraps SQLite's default file layer so that reads and writes can be made to fail on demand. The
 * constructor copies the default VFS, redirects its calls and registers the copy as the new
 * default; the destructor puts the real one back. Each file opened through it is a small shim
 * followed by the real file's storage, and the shim's methods either return the chosen error or
 * forward to the real file. The error codes and the refusal counter are static, shared by every
 * open file, and are reset by each new instance.
 */
#include "FailingVfs.h"

#include <cstring>

namespace test {

std::atomic<int> FailingVfs::s_writeError{0};
std::atomic<int> FailingVfs::s_readError{0};
std::atomic<int> FailingVfs::s_refused{0};
sqlite3_vfs FailingVfs::s_vfs{};

namespace {

// Our file in front of the real one, which lives right behind it in the same block.
struct ShimFile {
    // Must stay the first member: SQLite hands out a pointer to this base, and the shim is
    // recovered from it by a cast.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

// Returns the error to report, or 0 to go ahead. Only calls actually turned away are counted, so
// the counter shows whether a failure was ever hit.
int refuse(const std::atomic<int>& error) {
    const int code = error.load();
    if (code != 0) {
        ++FailingVfs::s_refused;
    }
    return code;
}

// Closing ignores the failure switches, so real handles are released even while errors are being
// injected.
int shimClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    real(f)->pMethods = nullptr;
    return rc;
}
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    // The refusal comes before the real call, so the buffer is left unfilled.
    if (const int code = refuse(FailingVfs::s_readError)) return code;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // A refused write changes nothing on disk; there are no partial writes.
    if (const int code = refuse(FailingVfs::s_writeError)) return code;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int code = refuse(FailingVfs::s_writeError)) return code;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (const int code = refuse(FailingVfs::s_writeError)) return code;
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
// Locks are forwarded whatever the switches say, so injected errors are not mixed up with lock
// contention.
int shimLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Mapping counts as a write whether or not it would extend the region, so a database in WAL
    // mode also meets the failure here.
    if (const int code = refuse(FailingVfs::s_writeError)) return code;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    // No memory-mapped reads: they would go round the read failures.
    *out = nullptr;
    (void)f;
    (void)offset;
    (void)amount;
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    (void)f;
    (void)offset;
    (void)p;
    // Nothing to release, since shimFetch hands out no pages.
    return SQLITE_OK;
}

// Entries are positional and must follow the field order of sqlite3_io_methods. Version 3 is what
// makes SQLite look at the shared-memory and fetch entries.
const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite closes a file after a failed open only if its methods are set, so they stay null
    // until the real open has supplied some.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    std::memset(shim->real, 0, static_cast<size_t>(realVfs->szOsFile));
    // The flag test comes first, so opening the main database is neither refused nor counted. A
    // refused journal reports SQLITE_CANTOPEN whatever code was chosen.
    if ((flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0 &&
        refuse(FailingVfs::s_writeError) != 0) {
        return SQLITE_CANTOPEN;
    }
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    // Tests the methods and not the result, because a failed open may still leave a real file that
    // needs closing through the shim.
    if (shim->real->pMethods != nullptr) {
        shim->base.pMethods = &kShimMethods;
    }
    return rc;
}

}  // namespace

FailingVfs::FailingVfs() {
    s_writeError = 0;
    s_readError = 0;
    s_refused = 0;
    // Has to be looked up before the shim is registered, or the default found would no longer be
    // the real one.
    m_real = sqlite3_vfs_find(nullptr);
    s_vfs = *m_real;
    s_vfs.iVersion = 1;  // the shim answers the first version's calls only
    // SQLite allocates this many bytes per file, which must cover both the shim and the real file
    // placed behind it.
    s_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + m_real->szOsFile;
    s_vfs.zName = "failing";
    // Gives the callbacks their way back to the real VFS. They pass that one on, not the shim, so
    // it sees its own fields.
    s_vfs.pAppData = m_real;
    s_vfs.pNext = nullptr;
    s_vfs.xOpen = shimOpen;
    // Deletion is forwarded even while writes fail, so a journal can still be removed.
    s_vfs.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xDelete(realVfs, name, syncDir);
    };
    s_vfs.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xAccess(realVfs, name, flags, out);
    };
    s_vfs.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xFullPathname(realVfs, name, size, out);
    };
    s_vfs.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xRandomness(realVfs, size, out);
    };
    s_vfs.xSleep = [](sqlite3_vfs* vfs, int micros) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xSleep(realVfs, micros);
    };
    s_vfs.xCurrentTime = [](sqlite3_vfs* vfs, double* out) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xCurrentTime(realVfs, out);
    };
    s_vfs.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
        auto* realVfs = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return realVfs->xGetLastError(realVfs, size, out);
    };
    sqlite3_vfs_register(&s_vfs, 1);
}

FailingVfs::~FailingVfs() {
    // Unregistering takes the shim out of SQLite's list for new connections, and the next call
    // makes the real VFS the default again.
    sqlite3_vfs_unregister(&s_vfs);
    sqlite3_vfs_register(m_real, 1);
}

}  // namespace test
