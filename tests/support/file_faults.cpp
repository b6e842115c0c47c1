/*
 * A file layer for SQLite that copies the default VFS, replaces its calls, and registers the copy
 * as the new default. Each file opened through it is a File header followed, in the same
 * allocation, by the system layer's own file, and every I/O call is forwarded there. Open, delete
 * and access check the owner's permission bits with stat and refuse as the system layer would,
 * keeping the errno for lGetLastError. Writes to paths under fullFolder are charged for the bytes
 * they grow the file against bytesLeft. FullDisk and WithoutBits set this global state, or chmod a
 * path, for their own lifetime.
 */
#include "support/file_faults.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testsupport {

namespace {

// The default VFS found at installation; a non-null value also marks the layer as installed.
sqlite3_vfs *systemLayer = nullptr;
sqlite3_vfs layer;
sqlite3_io_methods methods;
// The errno of a refusal made here; lGetLastError hands it out once and then clears it.
int lastErrno = 0;

// Absolute and ending in '/', so a file under "/tmp/ab" never matches the folder "/tmp/a".
std::string fullFolder;  // empty: no full disk
qint64 bytesLeft = 0;

struct File {
    sqlite3_file base;
    sqlite3_file *inner;  // the system layer's file, in the same allocation after this one
    char path[4096];
};
// The header size rounded up to a multiple of 16 so the inner file starts aligned; for example,
// 4113 bytes would become 4128.
constexpr int kHeader = int((sizeof(File) + 15) / 16 * 16);

sqlite3_file *inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->inner; }

// Files opened without a name have an empty path and are never charged against the full disk.
bool underFullDisk(const File *f) {
    if (fullFolder.empty() || !f->path[0]) return false;
    return std::strncmp(f->path, fullFolder.c_str(), fullFolder.size()) == 0;
}

// A path that cannot be stat'ed counts as writable, which leaves the outcome to the system layer.
// Only the owner's bit is checked.
bool writable(const char *path) {
    struct stat st;
    return ::stat(path, &st) != 0 || (st.st_mode & S_IWUSR) != 0;
}

// Missing paths and anything that is not a regular file, such as a folder, count as readable; only
// a regular file without the owner's read bit is refused.
bool readable(const char *path) {
    struct stat st;
    return ::stat(path, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IRUSR) != 0;
}

// "a/b" gives "a", "/x" gives "/" because a slash at index 0 keeps one character, and "x" gives
// ".".
std::string folderOf(const char *path) {
    const std::string p(path);
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash ? slash : 1);
}

// The inner file is closed only if it was opened, which is when its pMethods were set.
int fClose(sqlite3_file *f) {
    sqlite3_file *i = inner(f);
    const int rc = i->pMethods ? i->pMethods->xClose(i) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int fRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
// Growth is offset + n − current size. For a 4096-byte file and 4096 bytes written at 4096, growth
// is 4096. With bytesLeft at 1000 the write fails and bytesLeft drops to 0, so every later growing
// write fails too. Overwrites inside the file have growth ≤ 0 and are never charged.
int fWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
    File *p = reinterpret_cast<File *>(f);
    if (underFullDisk(p)) {
        sqlite3_int64 size = 0;
        const int rc = p->inner->pMethods->xFileSize(p->inner, &size);
        if (rc != SQLITE_OK) return rc;
        const sqlite3_int64 growth = o + n - size;
        if (growth > 0) {
            if (growth > bytesLeft) {
                bytesLeft = 0;
                return SQLITE_FULL;  // what the system layer answers to ENOSPC
            }
            bytesLeft -= growth;
        }
    }
    return p->inner->pMethods->xWrite(p->inner, b, n, o);
}
int fTruncate(sqlite3_file *f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); }
int fSync(sqlite3_file *f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); }
int fFileSize(sqlite3_file *f, sqlite3_int64 *s) { return inner(f)->pMethods->xFileSize(inner(f), s); }
int fLock(sqlite3_file *f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int fUnlock(sqlite3_file *f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int fCheckReservedLock(sqlite3_file *f, int *r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int fFileControl(sqlite3_file *f, int op, void *a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int fSectorSize(sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int fDeviceCharacteristics(sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int fShmMap(sqlite3_file *f, int i, int sz, int e, void volatile **pp) {
    return inner(f)->pMethods->xShmMap(inner(f), i, sz, e, pp);
}
int fShmLock(sqlite3_file *f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); }
void fShmBarrier(sqlite3_file *f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int fShmUnmap(sqlite3_file *f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); }
int fFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **pp) { return inner(f)->pMethods->xFetch(inner(f), o, n, pp); }
int fUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); }

int lOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags) {
    File *p = reinterpret_cast<File *>(f);
    p->base.pMethods = nullptr;
    // The inner file lives kHeader bytes into the same allocation; szOsFile was enlarged to make
    // room for it.
    p->inner = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + kHeader);
    p->inner->pMethods = nullptr;
    p->path[0] = 0;
    // The path is kept, cut to 4095 characters, for underFullDisk.
    if (name) std::strncpy(p->path, name, sizeof p->path - 1), p->path[sizeof p->path - 1] = 0;
    if (name && !readable(name)) {
        lastErrno = EACCES;
        return SQLITE_CANTOPEN;  // what the system layer answers when no way of opening is allowed
    }
    if (name && (flags & SQLITE_OPEN_READWRITE)) {
        struct stat st;
        const bool exists = ::stat(name, &st) == 0;
        // As the system layer does when the kernel says EACCES: try read-only; a file
        // that does not exist then cannot be opened at all.
        if ((exists && !writable(name)) || (!exists && !writable(folderOf(name).c_str()))) {
            if (!exists) {
                lastErrno = ENOENT;
                return SQLITE_CANTOPEN;
            }
            // CREATE is dropped together with READWRITE, because SQLite allows CREATE only
            // alongside READWRITE.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    // When the system layer itself fails, lastErrno is cleared so that its own error is reported.
    const int rc = systemLayer->xOpen(systemLayer, name, p->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        lastErrno = 0;
        return rc;
    }
    // pMethods is set only on success; SQLite does not call xClose on a file whose open failed
    // with pMethods left null.
    p->base.pMethods = &methods;
    return SQLITE_OK;
}

// Removing a file needs the write bit on its folder; without it the delete fails with EACCES.
int lDelete(sqlite3_vfs *, const char *name, int syncDir) {
    if (!writable(folderOf(name).c_str())) {
        lastErrno = EACCES;
        return SQLITE_IOERR_DELETE;
    }
    return systemLayer->xDelete(systemLayer, name, syncDir);
}
int lAccess(sqlite3_vfs *, const char *name, int flags, int *out) {
    const int rc = systemLayer->xAccess(systemLayer, name, flags, out);
    // Only the read-write query is narrowed: a file whose owner write bit is off reports 0.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && *out && !writable(name)) *out = 0;
    return rc;
}
int lFullPathname(sqlite3_vfs *, const char *n, int size, char *out) {
    return systemLayer->xFullPathname(systemLayer, n, size, out);
}
void *lDlOpen(sqlite3_vfs *, const char *f) { return systemLayer->xDlOpen(systemLayer, f); }
void lDlError(sqlite3_vfs *, int n, char *m) { systemLayer->xDlError(systemLayer, n, m); }
void (*lDlSym(sqlite3_vfs *, void *h, const char *s))(void) { return systemLayer->xDlSym(systemLayer, h, s); }
void lDlClose(sqlite3_vfs *, void *h) { systemLayer->xDlClose(systemLayer, h); }
int lRandomness(sqlite3_vfs *, int n, char *out) { return systemLayer->xRandomness(systemLayer, n, out); }
int lSleep(sqlite3_vfs *, int us) { return systemLayer->xSleep(systemLayer, us); }
int lCurrentTime(sqlite3_vfs *, double *t) { return systemLayer->xCurrentTime(systemLayer, t); }
int lGetLastError(sqlite3_vfs *, int n, char *m) {
    if (lastErrno) {
        const int e = lastErrno;
        lastErrno = 0;
        return e;
    }
    return systemLayer->xGetLastError(systemLayer, n, m);
}
int lCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return systemLayer->xCurrentTimeInt64(systemLayer, t); }

}  // namespace

// Runs once. It copies the system VFS so every field not replaced keeps its value, and enlarges
// szOsFile by the header. Registering with makeDflt 1 makes every connection opened afterwards use
// it.
void installFileLayer() {
    if (systemLayer) return;
    systemLayer = sqlite3_vfs_find(nullptr);
    // Version 3 of the method table includes the shared-memory and fetch entries, which are
    // forwarded too.
    methods = sqlite3_io_methods{3,         fClose,       fRead,      fWrite,       fTruncate,   fSync,
                                 fFileSize, fLock,        fUnlock,    fCheckReservedLock, fFileControl,
                                 fSectorSize, fDeviceCharacteristics, fShmMap, fShmLock, fShmBarrier,
                                 fShmUnmap, fFetch,       fUnfetch};
    layer = *systemLayer;
    layer.szOsFile = kHeader + systemLayer->szOsFile;
    layer.zName = "vardek-tests";
    layer.pNext = nullptr;
    layer.xOpen = lOpen;
    layer.xDelete = lDelete;
    layer.xAccess = lAccess;
    layer.xFullPathname = lFullPathname;
    layer.xDlOpen = lDlOpen;
    layer.xDlError = lDlError;
    layer.xDlSym = lDlSym;
    layer.xDlClose = lDlClose;
    layer.xRandomness = lRandomness;
    layer.xSleep = lSleep;
    layer.xCurrentTime = lCurrentTime;
    layer.xGetLastError = lGetLastError;
    layer.xCurrentTimeInt64 = lCurrentTimeInt64;
    sqlite3_vfs_register(&layer, 1);
}

// The folder is stored as an absolute, file-system-encoded path ending in '/'; the destructor
// empties it, which stops all charging.
FullDisk::FullDisk(const QString &folder, qint64 left) {
    installFileLayer();
    fullFolder = QFile::encodeName(QFileInfo(folder).absoluteFilePath()).toStdString() + '/';
    bytesLeft = left;
}

FullDisk::~FullDisk() { fullFolder.clear(); }

// Saves the permission bits (07777) and takes the given ones off; the destructor puts the saved
// bits back.
WithoutBits::WithoutBits(const QString &path, unsigned bits) : path_(path) {
    installFileLayer();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) mode_ = st.st_mode & 07777;
    ::chmod(QFile::encodeName(path).constData(), mode_ & ~bits);
}

WithoutBits::~WithoutBits() { ::chmod(QFile::encodeName(path_).constData(), mode_); }

ReadOnly::ReadOnly(const QString &path) : WithoutBits(path, S_IWUSR | S_IWGRP | S_IWOTH) {}

Unreadable::Unreadable(const QString &path) : WithoutBits(path, S_IRUSR | S_IRGRP | S_IROTH) {}

// A second connection holds an exclusive lock from BEGIN EXCLUSIVE until otherProgram is reset or
// the Fault ends.
void Fault::holdWriteLock(const QString &file, const QString &password) {
    otherProgram = db::Database::open(file, password);
    otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

}  // namespace testsupport
