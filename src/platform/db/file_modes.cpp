/*
 * Keeps the database file and its side files to owner-only permission bits with POSIX stat, chmod
 * and open. narrowDatabaseFileModes applies narrowMode to the file and to each of its -wal, -shm
 * and -journal siblings. createDatabaseFile sets the mode when the file is made.
 */
#include "platform/db/file_modes.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovane::db {

Narrowing narrowMode(const QString& path, unsigned widest) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // A missing path counts as Unchanged.
    if (::stat(name.constData(), &st) != 0)
        return Narrowing::Unchanged;
    const mode_t mode = st.st_mode & 07777;
    // For example, mode 0644 against 0600 leaves 0044, so chmod sets 0600.
    if ((mode & ~widest) == 0)
        return Narrowing::Unchanged;
    return ::chmod(name.constData(), mode & widest) == 0 ? Narrowing::Narrowed : Narrowing::Failed;
}

Narrowing narrowDatabaseFileModes(const QString& path) {
    Narrowing result = Narrowing::Unchanged;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const Narrowing n = narrowMode(path + QLatin1String(suffix), kDatabaseFileMode);
        // Failed is kept once seen, whatever later files give.
        if (n == Narrowing::Failed)
            result = Narrowing::Failed;
        else if (n == Narrowing::Narrowed && result == Narrowing::Unchanged)
            result = Narrowing::Narrowed;
    }
    return result;
}

bool createDatabaseFile(const QString& path, QString* reason) {
    // O_EXCL refuses an existing path, so no older file is ever reused with its own mode.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kDatabaseFileMode);
    if (fd < 0) {
        if (reason)
            *reason = qt_error_string(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace ovane::db
