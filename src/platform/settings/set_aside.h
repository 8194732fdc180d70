#pragma once

#include <QString>

namespace ovane::settings {

// A damaged file of the user's settings or registry, which the program never writes over:
// it is renamed aside and the program starts again from an empty file.
struct SetAsideFile {
    QString file;   // the damaged file's path
    QString keptAs; // the path it was renamed to; empty when it could not be renamed
};

// Renames the damaged file `path` to the first free name among path + ".damaged",
// ".damaged-2", ".damaged-3"...: a file set aside earlier is never replaced.
SetAsideFile setAside(const QString& path);

} // namespace ovane::settings
