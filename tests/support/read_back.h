#pragma once

#include <QString>

namespace ovane::test {

// The first column of the first row of `sql`, read from the file through a connection of its
// own, as another program would see it: what the program's own connection has committed.
// "<aucune ligne>" when there is no row, "<erreur>" when the query fails.
QString readAsAnotherProgram(const QString& path, const QString& sql);

} // namespace ovane::test
