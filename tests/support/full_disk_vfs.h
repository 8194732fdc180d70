#pragma once

namespace ovane::test {

// Stands in for a disk that fills up: while full(), every write to a write-ahead log fails
// as SQLite's own file layer fails on a full disk (SQLITE_FULL), so a change is refused at
// the moment it is committed, the way a real full disk refuses it. The object registers
// itself as SQLite's default file layer for its life: only connections opened meanwhile
// use it. One at a time.
class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void setFull(bool full);
};

} // namespace ovane::test
