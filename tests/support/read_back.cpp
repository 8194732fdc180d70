/*
 * Opens the file read-only on a fresh connection and runs one query. It starts from "<erreur>", so
 * any failed step leaves that answer.
 */
#include "read_back.h"

#include <sqlite3.h>

namespace ovane::test {

QString readAsAnotherProgram(const QString& path, const QString& sql) {
    sqlite3* h = nullptr;
    QString out = QStringLiteral("<erreur>");
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            else if (rc == SQLITE_DONE)
                out = QStringLiteral("<aucune ligne>");
        }
        // Finalising a null statement and closing a null handle do nothing, so both run whatever
        // failed before.
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

} // namespace ovane::test
