// A file layer ("VFS") that hands every call on to SQLite's default one and
// counts the reads it refused. Only a refused read is counted: a short read
// (past the end of a file) is SQLite's normal way of finding a file shorter
// than its pages.
#include "platform/db/read_failure_watch.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>

namespace rz::db::detail {

namespace {

// Refused reads on this thread. The count only grows, so a statement compares it against a
// snapshot instead of resetting it.
thread_local quint64 failures = 0;
// The value of failures when MarkStatementStart last ran on this thread.
thread_local quint64 atStatementStart = 0;
// errno of the last failed write-open on this thread since MarkStatementStart cleared it.
thread_local int writeOpenErrno = 0;

// SQLite's default layer, found once at installation; every watched call is handed on to it.
sqlite3_vfs *real = nullptr;

// SQLite's own open(2). Where it cannot open a file for writing it tries
// again for reading, and the error of the first try is lost: a full disk
// then reads as a file that may not be written. That error is kept here.
using OpenCall = int (*)(const char *, int, int);
// Stays null when the real layer offers no "open" system call, and watchedOpenCall is then never
// installed.
OpenCall realOpen = nullptr;

int watchedOpenCall(const char *name, int flags, int mode)
{
    const int fd = realOpen(name, flags, mode);
    // Only opens asking to write or create are noted; a failed read-only open leaves
    // writeOpenErrno as it was.
    if (fd < 0 && (flags & (O_RDWR | O_WRONLY | O_CREAT)) != 0) {
        // errno is written back after the store, so SQLite's own handling of the failed open sees
        // the same value.
        const int error = errno;
        writeOpenErrno = error;
        errno = error;
    }
    return fd;
}

// The file SQLite sees: ours first, the real one right behind it in the
// same allocation.
struct WatchedFile
{
    // base must come first: SQLite passes a pointer to it to every method, and innerOf casts that
    // pointer to WatchedFile.
    sqlite3_file base;
    // Points just past this struct, into the extra bytes that szOsFile reserves for the real
    // layer's file.
    sqlite3_file *inner;
};

sqlite3_file *innerOf(sqlite3_file *f)
{
    return reinterpret_cast<WatchedFile *>(f)->inner;
}

int watchedClose(sqlite3_file *f)
{
    sqlite3_file *inner = innerOf(f);
    // A file whose inner open set no methods is closed as a success without calling anything.
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}

int watchedRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *inner = innerOf(f);
    const int rc = inner->pMethods->xRead(inner, buffer, amount, offset);
    // A read past the end (SQLITE_IOERR_SHORT_READ) is not counted; any other non-OK code, such as
    // SQLITE_IOERR_READ, adds one.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) ++failures;
    return rc;
}

int watchedWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xWrite(inner, buffer, amount, offset);
}

int watchedTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xTruncate(inner, size);
}

int watchedSync(sqlite3_file *f, int flags)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xSync(inner, flags);
}

int watchedFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xFileSize(inner, size);
}

int watchedLock(sqlite3_file *f, int level)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xLock(inner, level);
}

int watchedUnlock(sqlite3_file *f, int level)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xUnlock(inner, level);
}

int watchedCheckReservedLock(sqlite3_file *f, int *reserved)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xCheckReservedLock(inner, reserved);
}

int watchedFileControl(sqlite3_file *f, int op, void *arg)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xFileControl(inner, op, arg);
}

int watchedSectorSize(sqlite3_file *f)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xSectorSize(inner);
}

int watchedDeviceCharacteristics(sqlite3_file *f)
{
    sqlite3_file *inner = innerOf(f);
    return inner->pMethods->xDeviceCharacteristics(inner);
}

int watchedShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **at)
{
    sqlite3_file *inner = innerOf(f);
    // The inner methods may be of a version without shared memory. Then mapping and locking fail
    // as I/O errors, a barrier does nothing and unmapping succeeds.
    if (inner->pMethods->iVersion < 2 || !inner->pMethods->xShmMap) return SQLITE_IOERR_SHMMAP;
    return inner->pMethods->xShmMap(inner, region, size, extend, at);
}

int watchedShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    sqlite3_file *inner = innerOf(f);
    if (inner->pMethods->iVersion < 2 || !inner->pMethods->xShmLock) return SQLITE_IOERR_SHMLOCK;
    return inner->pMethods->xShmLock(inner, offset, n, flags);
}

void watchedShmBarrier(sqlite3_file *f)
{
    sqlite3_file *inner = innerOf(f);
    if (inner->pMethods->iVersion >= 2 && inner->pMethods->xShmBarrier) inner->pMethods->xShmBarrier(inner);
}

int watchedShmUnmap(sqlite3_file *f, int deleteFlag)
{
    sqlite3_file *inner = innerOf(f);
    if (inner->pMethods->iVersion < 2 || !inner->pMethods->xShmUnmap) return SQLITE_OK;
    return inner->pMethods->xShmUnmap(inner, deleteFlag);
}

int watchedFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **at)
{
    sqlite3_file *inner = innerOf(f);
    // Without xFetch, a null pointer with SQLITE_OK tells SQLite no mapping is available. SQLite
    // then reads the page through xRead, where failures are counted.
    if (inner->pMethods->iVersion < 3 || !inner->pMethods->xFetch) {
        *at = nullptr;
        return SQLITE_OK;
    }
    return inner->pMethods->xFetch(inner, offset, amount, at);
}

int watchedUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *at)
{
    sqlite3_file *inner = innerOf(f);
    if (inner->pMethods->iVersion < 3 || !inner->pMethods->xUnfetch) return SQLITE_OK;
    return inner->pMethods->xUnfetch(inner, offset, at);
}

// Version 3 declares every method through xUnfetch; each wrapper checks the inner version itself.
const sqlite3_io_methods watchedMethods = {
    3,
    watchedClose,
    watchedRead,
    watchedWrite,
    watchedTruncate,
    watchedSync,
    watchedFileSize,
    watchedLock,
    watchedUnlock,
    watchedCheckReservedLock,
    watchedFileControl,
    watchedSectorSize,
    watchedDeviceCharacteristics,
    watchedShmMap,
    watchedShmLock,
    watchedShmBarrier,
    watchedShmUnmap,
    watchedFetch,
    watchedUnfetch,
};

int watchedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *watched = reinterpret_cast<WatchedFile *>(f);
    // The inner file sits right after WatchedFile in SQLite's allocation. Its pMethods is cleared
    // first so that a failed open can be recognised.
    watched->inner = reinterpret_cast<sqlite3_file *>(watched + 1);
    watched->inner->pMethods = nullptr;
    const int rc = real->xOpen(real, name, watched->inner, flags, outFlags);
    // A file SQLite could not open has no methods, and is never closed.
    watched->base.pMethods = watched->inner->pMethods ? &watchedMethods : nullptr;
    return rc;
}

// The rest of the layer is SQLite's own.
int watchedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return real->xDelete(real, name, syncDir);
}
int watchedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return real->xAccess(real, name, flags, result);
}
int watchedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return real->xFullPathname(real, name, size, out);
}
void *watchedDlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void watchedDlError(sqlite3_vfs *, int size, char *out)
{
    real->xDlError(real, size, out);
}
void (*watchedDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return real->xDlSym(real, handle, symbol);
}
void watchedDlClose(sqlite3_vfs *, void *handle)
{
    real->xDlClose(real, handle);
}
int watchedRandomness(sqlite3_vfs *, int size, char *out)
{
    return real->xRandomness(real, size, out);
}
int watchedSleep(sqlite3_vfs *, int microseconds)
{
    return real->xSleep(real, microseconds);
}
int watchedCurrentTime(sqlite3_vfs *, double *now)
{
    return real->xCurrentTime(real, now);
}
int watchedGetLastError(sqlite3_vfs *, int size, char *out)
{
    return real->xGetLastError(real, size, out);
}
int watchedCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return real->xCurrentTimeInt64(real, now);
}
int watchedSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr call)
{
    return real->xSetSystemCall(real, name, call);
}
sqlite3_syscall_ptr watchedGetSystemCall(sqlite3_vfs *, const char *name)
{
    return real->xGetSystemCall(real, name);
}
const char *watchedNextSystemCall(sqlite3_vfs *, const char *name)
{
    return real->xNextSystemCall(real, name);
}

// A copy of the default layer with its methods replaced. It must live as long as the process,
// since SQLite keeps a pointer to it after registration.
sqlite3_vfs watched{};

} // namespace

void WatchReadFailures()
{
    static std::once_flag once;
    // call_once installs the layer once per process, even when several threads open connections at
    // the start.
    std::call_once(once, [] {
        // Initialising first lets sqlite3_vfs_find see the built-in layers.
        sqlite3_initialize();
        real = sqlite3_vfs_find(nullptr);
        // With no default layer, or one older than version 3, nothing is installed and every count
        // stays 0.
        if (!real || real->iVersion < 3) return;
        watched = *real;
        watched.iVersion = 3;
        // Each open file gets room for WatchedFile with the real layer's file after it. For
        // example, a real szOsFile of 120 and a 16-byte WatchedFile give 136 bytes.
        watched.szOsFile = int(sizeof(WatchedFile)) + real->szOsFile;
        watched.pNext = nullptr;
        watched.zName = "rz-read-watch";
        watched.pAppData = nullptr;
        watched.xOpen = watchedOpen;
        watched.xDelete = watchedDelete;
        watched.xAccess = watchedAccess;
        watched.xFullPathname = watchedFullPathname;
        watched.xDlOpen = watchedDlOpen;
        watched.xDlError = watchedDlError;
        watched.xDlSym = watchedDlSym;
        watched.xDlClose = watchedDlClose;
        watched.xRandomness = watchedRandomness;
        watched.xSleep = watchedSleep;
        watched.xCurrentTime = watchedCurrentTime;
        watched.xGetLastError = watchedGetLastError;
        watched.xCurrentTimeInt64 = watchedCurrentTimeInt64;
        watched.xSetSystemCall = watchedSetSystemCall;
        watched.xGetSystemCall = watchedGetSystemCall;
        watched.xNextSystemCall = watchedNextSystemCall;
        // The 1 makes this layer the default, so connections opened from now on use it unless they
        // name another layer.
        sqlite3_vfs_register(&watched, 1);
        if (real->xGetSystemCall && real->xSetSystemCall) {
            // The replaced open call is set on the real layer, whose files this layer opens, so
            // every database or journal open passes through watchedOpenCall.
            realOpen = reinterpret_cast<OpenCall>(real->xGetSystemCall(real, "open"));
            if (realOpen)
                real->xSetSystemCall(real, "open", reinterpret_cast<sqlite3_syscall_ptr>(watchedOpenCall));
        }
    });
}

quint64 ReadFailuresOnThisThread()
{
    return failures;
}

void MarkStatementStart()
{
    // A snapshot rather than a reset, so ReadFailuresOnThisThread keeps counting across
    // statements.
    atStatementStart = failures;
    writeOpenErrno = 0;
}

int WriteOpenErrnoInStatement()
{
    return writeOpenErrno;
}

bool ReadFailedInStatement()
{
    // True when failures grew since the last mark on this thread; before any mark it compares
    // against 0.
    return failures != atStatementStart;
}

} // namespace rz::db::detail
