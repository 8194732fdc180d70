/*
 * Narrows the data folder and the password file beside the database to their owner. The password
 * file's path comes from the database's path.
 */
#include "data_folder.h"

#include "platform/db/file_modes.h"

#include <QFileInfo>

namespace ovane {

QString passwordFilePath(const QString& databasePath) {
    // qMax keeps short paths valid: "ab" gives "scr".
    return databasePath.left(qMax(0, databasePath.size() - 3)) + QStringLiteral("scr");
}

void narrowDataFolder(const QString& databasePath) {
    db::narrowMode(QFileInfo(databasePath).absolutePath(), db::kDataFolderMode);
    db::narrowMode(passwordFilePath(databasePath), kPasswordFileMode);
}

} // namespace ovane
