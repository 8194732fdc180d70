#pragma once

#include <QIcon>
#include <QString>

namespace ovane {

// The program's own pictures, drawn in code: the six toolbar images (by toolbar key "New",
// "Save", "Print", "Cut", "Copy", "Paste") and the program's icon. An unknown key gives an
// empty icon.
QIcon toolbarIcon(const QString& key);
QIcon programIcon();

} // namespace ovane
