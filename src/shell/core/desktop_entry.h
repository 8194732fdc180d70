#pragma once

#include "shell/core/installer.h"

#include <QString>

namespace ovane {

// Installs, for one user, what the desktop's application menu needs to show and start the
// program (the XDG conventions), under `dataHome` ($XDG_DATA_HOME):
//   applications/ovane.desktop                 the entry, starting `program` (an absolute
//                                              path)
//   icons/hicolor/scalable/apps/ovane.svg      its icon, compiled in as ":/desktop/ovane.svg"
//
// A file the user changed is never overwritten. Each file we write ends with a line holding
// the SHA-256 of everything before it ("ovane-setup sha256=..."); a file whose content
// still matches its line is the one we wrote, and is brought up to date (the program may have
// moved); any other file (edited, without the line, of another program) is kept as it is.
InstallReport installDesktopEntry(const QString& program, const QString& dataHome);

} // namespace ovane
