/*
 * Wraps SQLite's default file layer in one that can fail on request. Opens for writing, reads,
 * writes, truncations, syncs and deletes first ask FileFaults; a nonzero errno is noted and
 * becomes an SQLite result code without the real operation running. Locking, shared memory and the
 * like pass straight through. An open file is one block of memory, a ShimFile followed by the real
 * layer's own file. FaultVfsName must run first, as it fills in g_real and g_shim.
 */
#include "platform/FaultVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

#include "platform/FileFaults.h"

namespace qm {

namespace {

// Lives in raw memory that SQLite allocates, so no constructor or destructor runs by itself: Open
// builds path in place, and Close, or an Open that leaves no methods set, destroys it.
struct ShimFile {
    sqlite3_file base;   // must come first: SQLite sees this
    sqlite3_file* real;  // the system layer's file, allocated right after this struct
    std::string path;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
// The errno of the last injected failure, reported through xGetLastError.
thread_local int t_injected = 0;
// Keeps the same errno until TakeInjectedFault takes it, so SQLite asking for the last error does
// not use it up. Both values are per thread: a fault must be taken on the thread where it
// happened.
thread_local int t_sticky = 0;

ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }

// SQLITE_OK means the real call may go ahead. A full disk or quota becomes SQLITE_FULL whatever
// the operation; another errno, such as EIO during Write, gives the caller's ioerr, here
// SQLITE_IOERR_WRITE.
int Injected(FileOp op, const ShimFile* f, int ioerr) {
    const int code = FileFaults::Check(op, f->path);
    if (code == 0) return SQLITE_OK;
    t_injected = code;
    t_sticky = code;
    if (code == ENOSPC || code == EDQUOT) return SQLITE_FULL;
    return ioerr;
}

int Close(sqlite3_file* f) {
    ShimFile* s = Shim(f);
    const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
    s->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    ShimFile* s = Shim(f);
    if (int rc = Injected(FileOp::Read, s, SQLITE_IOERR_READ)) return rc;
    return s->real->pMethods->xRead(s->real, buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    ShimFile* s = Shim(f);
    if (int rc = Injected(FileOp::Write, s, SQLITE_IOERR_WRITE)) return rc;
    return s->real->pMethods->xWrite(s->real, buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    ShimFile* s = Shim(f);
    // The hook sees a truncation as a Write; only the SQLite code differs.
    if (int rc = Injected(FileOp::Write, s, SQLITE_IOERR_TRUNCATE)) return rc;
    return s->real->pMethods->xTruncate(s->real, size);
}
int Sync(sqlite3_file* f, int flags) {
    ShimFile* s = Shim(f);
    if (int rc = Injected(FileOp::Sync, s, SQLITE_IOERR_FSYNC)) return rc;
    return s->real->pMethods->xSync(s->real, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Shim(f)->real->pMethods->xFileSize(Shim(f)->real, size); }
int Lock(sqlite3_file* f, int l) { return Shim(f)->real->pMethods->xLock(Shim(f)->real, l); }
int Unlock(sqlite3_file* f, int l) { return Shim(f)->real->pMethods->xUnlock(Shim(f)->real, l); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Shim(f)->real->pMethods->xCheckReservedLock(Shim(f)->real, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Shim(f)->real->pMethods->xFileControl(Shim(f)->real, op, arg);
}
int SectorSize(sqlite3_file* f) { return Shim(f)->real->pMethods->xSectorSize(Shim(f)->real); }
int DeviceCharacteristics(sqlite3_file* f) { return Shim(f)->real->pMethods->xDeviceCharacteristics(Shim(f)->real); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Shim(f)->real->pMethods->xShmMap(Shim(f)->real, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Shim(f)->real->pMethods->xShmLock(Shim(f)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Shim(f)->real->pMethods->xShmBarrier(Shim(f)->real); }
int ShmUnmap(sqlite3_file* f, int del) { return Shim(f)->real->pMethods->xShmUnmap(Shim(f)->real, del); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Shim(f)->real->pMethods->xFetch(Shim(f)->real, off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Shim(f)->real->pMethods->xUnfetch(Shim(f)->real, off, p);
}

// Version 3 methods; the system layer on Linux has all of them.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ShimFile* s = Shim(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so it is cleared before
    // anything can fail.
    s->base.pMethods = nullptr;
    // The memory past the struct is there because FaultVfsName enlarges szOsFile.
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    // SQLite passes null for a temporary file; the hook then sees an empty path.
    new (&s->path) std::string(name ? name : "");
    if ((flags & SQLITE_OPEN_READWRITE) != 0) {
        if (const int code = FileFaults::Check(FileOp::Open, s->path)) {
            t_injected = code;
            t_sticky = code;
            s->path.~basic_string();
            return SQLITE_CANTOPEN;
        }
    }
    // Passes name itself, not the copy in path: the real layer must see a null as null, and SQLite
    // keeps URI parameters behind the name.
    const int rc = g_real->xOpen(g_real, name, s->real, flags, outFlags);
    // The real methods decide here, not rc: if they are set even after an error, SQLite still
    // calls Close, which needs path alive.
    if (s->real->pMethods)
        s->base.pMethods = &kMethods;
    else
        s->path.~basic_string();
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (const int code = FileFaults::Check(FileOp::Remove, name ? name : "")) {
        t_injected = code;
        t_sticky = code;
        return SQLITE_IOERR_DELETE;
    }
    // The real layer gets its own vfs pointer, since it may keep private data there, while
    // g_shim's pAppData is null.
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) {
    // An injected errno is reported once; after that the real layer answers again.
    if (t_injected != 0) {
        const int code = t_injected;
        t_injected = 0;
        return code;
    }
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

int TakeInjectedFault() {
    const int code = t_sticky;
    t_sticky = 0;
    return code;
}

const char* FaultVfsName() {
    static const char* name = [] {
        g_real = sqlite3_vfs_find(nullptr);
        // The copy keeps what is not replaced below, such as the longest path length.
        g_shim = *g_real;
        // Version 2 ends with xCurrentTimeInt64, so SQLite does not look for the version 3 system
        // call entries copied from the real layer.
        g_shim.iVersion = 2;
        // SQLite allocates this many bytes per open file, enough for both structs.
        g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
        g_shim.zName = "quill-faults";
        g_shim.pAppData = nullptr;
        g_shim.pNext = nullptr;
        g_shim.xOpen = Open;
        g_shim.xDelete = Delete;
        g_shim.xAccess = Access;
        g_shim.xFullPathname = FullPathname;
        g_shim.xDlOpen = DlOpen;
        g_shim.xDlError = DlError;
        g_shim.xDlSym = DlSym;
        g_shim.xDlClose = DlClose;
        g_shim.xRandomness = Randomness;
        g_shim.xSleep = Sleep;
        g_shim.xCurrentTime = CurrentTime;
        g_shim.xGetLastError = GetLastError;
        g_shim.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 leaves the default layer in place, so only connections that ask for this name go
        // through it.
        sqlite3_vfs_register(&g_shim, 0);
        return g_shim.zName;
    }();
    return name;
}

}  // namespace qm
