/*
 * Makes a path unwritable, first by setting the file system's immutable flag through an ioctl on a
 * read-only descriptor. When that fails, it falls back to owner-read permissions, adding owner
 * execute for a folder. Whether writing is now refused is probed and kept in ok_. The destructor
 * undoes whichever change was made: flags_ and chmodded_ record which one it was.
 */
#include "support/immutable_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ovane::test {

namespace {

// Whether a file can be opened for writing at `path` (inside it, for a folder).
bool writable(const QString& path) {
    if (QFileInfo(path).isDir()) {
        // The folder itself is not opened for writing; a probe file is created inside it and
        // removed again.
        QFile probe(QDir(path).filePath(QStringLiteral(".essai-ecriture")));
        const bool ok = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return ok;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

} // namespace

ImmutablePath::ImmutablePath(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        // flags_ is only set when setting the flag succeeds, so it stays -1 otherwise and the
        // destructor restores only a change it made.
        const int frozen = flags | FS_IMMUTABLE_FL;
        if (ioctl(fd_, FS_IOC_SETFLAGS, &frozen) == 0)
            flags_ = flags;
    }
    if (flags_ < 0) {
        chmodded_ = path;
        permissions_ = QFile::permissions(path);
        QFileDevice::Permissions readOnly = QFileDevice::ReadOwner;
        if (QFileInfo(path).isDir())
            readOnly |= QFileDevice::ExeOwner;
        QFile::setPermissions(path, readOnly);
    }
    ok_ = !writable(path);
}

ImmutablePath::~ImmutablePath() {
    if (flags_ >= 0)
        ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (!chmodded_.isEmpty())
        QFile::setPermissions(chmodded_, permissions_);
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace ovane::test
