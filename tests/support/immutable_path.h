#pragma once

#include <QFileDevice>
#include <QString>

namespace ovane::test {

// Makes a file or a folder unwritable for the life of the object, also for root: the
// immutable flag where the file system allows it, else owner-only read permissions (which
// root ignores; ok() then says whether writing is really refused).
class ImmutablePath {
public:
    explicit ImmutablePath(const QString& path);
    ~ImmutablePath();
    ImmutablePath(const ImmutablePath&) = delete;
    ImmutablePath& operator=(const ImmutablePath&) = delete;

    // True when writing to the path is refused.
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    int flags_ = -1;
    bool ok_ = false;
    QString chmodded_;
    QFileDevice::Permissions permissions_;
};

} // namespace ovane::test
