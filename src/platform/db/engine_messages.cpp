#include "platform/db/engine_messages.h"

#include <sqlite3.h>

namespace ovane::db {

QString engineFailureMessage(int code, const QString& path, const QString& engineText) {
    if (code == SQLITE_CONSTRAINT_TRIGGER && !engineText.isEmpty())
        return engineText;
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("Le disque est plein : la modification du fichier de données "
                              "« %1 » n'a pas été enregistrée. Libérez de la place sur le "
                              "disque, puis recommencez.")
            .arg(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Le fichier de données « %1 » est verrouillé par un autre "
                              "programme (peut-être un autre Ovane). Fermez ce programme, puis "
                              "recommencez.")
            .arg(path);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("Le fichier de données « %1 » est en lecture seule : Ovane ne "
                              "peut pas y enregistrer. Donnez-vous le droit de le modifier "
                              "(ainsi que son dossier), ou copiez-le sur un disque qui n'est "
                              "pas protégé en écriture, puis relancez Ovane.")
            .arg(path);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Le fichier de données « %1 » est endommagé ou n'est pas une "
                              "base de données Ovane. Remplacez-le par votre dernière copie de "
                              "sauvegarde.")
            .arg(path);
    case SQLITE_IOERR:
        return QStringLiteral("Le fichier de données « %1 » n'a pas pu être lu ou écrit sur "
                              "le disque (erreur d'entrée-sortie). Vérifiez le disque ou la clé "
                              "qui le porte, puis recommencez.")
            .arg(path);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Le fichier de données « %1 » ne peut pas être ouvert. Vérifiez "
                              "qu'il existe et que vous avez le droit de le lire et de le "
                              "modifier, ainsi que son dossier.")
            .arg(path);
    default:
        return QStringLiteral("Le fichier de données « %1 » n'a pas pu être lu ou modifié "
                              "(erreur %2 du moteur de base de données : %3). Recommencez ; si "
                              "l'erreur revient, fermez puis relancez Ovane.")
            .arg(path)
            .arg(code)
            .arg(engineText.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code)) : engineText);
    }
}

QString emptyFileMessage(const QString& path) {
    return QStringLiteral("Le fichier de données « %1 » est vide (0 octet) : il ne contient "
                          "aucune donnée, et Ovane le laisse tel quel. Remplacez-le par votre "
                          "dernière copie de sauvegarde, ou supprimez-le puis lancez "
                          "ovane-setup pour créer une base neuve.")
        .arg(path);
}

bool isFileFailure(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

} // namespace ovane::db
