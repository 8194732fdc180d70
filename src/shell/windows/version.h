#pragma once

#include <QString>

namespace ovane {

// The program's own version numbers and title.
constexpr int kVersionMajeure = 1;
constexpr int kVersionMineure = 0;
inline const QString kTitreProduit = QStringLiteral("Ovane");

// "Version " followed by the major version, "." and the minor version: "Version 1.0".
QString texteVersion();

} // namespace ovane
