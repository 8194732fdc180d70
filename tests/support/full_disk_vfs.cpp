/*
 * Wraps SQLite's default file layer so that writes to write-ahead logs can be made to fail with
 * SQLITE_FULL on demand. The constructor copies the real default layer, enlarges its per-file size
 * so that each file slot holds a ShimFile followed by the real file's own structure, replaces
 * xOpen, and registers the copy as the default. shimOpen opens the real file in the trailing space
 * and gives the outer file shimMethods, which all forward to the real file. The state is global to
 * the module and shared by every file opened through the shim.
 */
#include "full_disk_vfs.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ovane::test {

namespace {

// Our file wraps the real one, which lives right after it in the same allocation.
struct ShimFile {
    // Must come first, so the sqlite3_file pointer SQLite passes can be cast back to a ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Taken from SQLITE_OPEN_WAL when the file is opened. Writes to the main file and to its
    // journals pass through even while the disk is "full".
    bool wal;
};

// Kept once found: a connection opened through the shim may open its log after the shim is
// gone, and still reaches the real file layer through it.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs{};
bool registered = false;
bool diskFull = false;

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Only log writes are refused, so the failure shows when a commit appends its pages to the
    // log.
    if (diskFull && reinterpret_cast<ShimFile*>(f)->wal)
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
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
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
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
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

// Version 3, so SQLite may call the shared-memory and memory-map entries; each is forwarded to the
// real file.
const sqlite3_io_methods shimMethods = {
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

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ShimFile*>(f);
    // The real file's structure starts right after ours, inside the block of szOsFile bytes that
    // SQLite allocated for the file.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // Without methods the real file is not open, and neither is ours.
    f->pMethods = file->real->pMethods ? &shimMethods : nullptr;
    return rc;
}

} // namespace

FullDiskVfs::FullDiskVfs() {
    // The shim's state is global, so a second object would share and then tear down the first
    // one's registration.
    if (registered)
        throw std::logic_error("FullDiskVfs: one at a time");
    if (!realVfs)
        realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps all the real layer's other methods, such as deleting files and checking
    // access; only the opening of files is replaced.
    shimVfs = *realVfs;
    // Each file slot is sizeof(ShimFile) plus the size the real layer needs for its own file.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.zName = "ovane-full-disk";
    shimVfs.pNext = nullptr;
    shimVfs.xOpen = shimOpen;
    // Reset so that a new object starts with writes allowed, whatever the last one left.
    diskFull = false;
    sqlite3_vfs_register(&shimVfs, 1);
    registered = true;
}

FullDiskVfs::~FullDiskVfs() {
    diskFull = false;
    sqlite3_vfs_unregister(&shimVfs);
    // Registering the real layer again with makeDflt set makes it the default once more for
    // connections opened from now on.
    sqlite3_vfs_register(realVfs, 1); // the default again
    registered = false;
}

// Read at every write, so the change also applies to connections that are already open through the
// shim.
void FullDiskVfs::setFull(bool full) {
    diskFull = full;
}

} // namespace ovane::test
