#pragma once

#include <QString>

namespace ovane {

// The program's own version numbers and title.
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;
inline const QString kProductTitle = QStringLiteral("Ovane");

// "Version " followed by the major version, "." and the minor version: "Version 1.0".
QString versionText();

} // namespace ovane
