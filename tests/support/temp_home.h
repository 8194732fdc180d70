#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ovane::test {

// Points OVANE_HOME and the data folder at fresh temporary directories for the life of
// the object, so that no test touches a user's files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString home() const { return home_.path(); }
    QString dataFolder() const { return data_.path(); }

private:
    QTemporaryDir home_;
    QTemporaryDir data_;
    QByteArray previousHome_;
};

} // namespace ovane::test
