/*
 * Turns SQLite result codes and the engine's error text into French messages for the user.
 * engineFailureMessage sends every code whose primary part is SQLITE_CONSTRAINT to
 * constraintMessage, and otherwise picks a message by the primary code, naming the file's path.
 * For duplicates, constraintMessage reads the field list after the colon of the engine's text and
 * either finds it in kKnownKeys or describes it with describedFields. duplicateKeyRefusal reuses
 * that wording for duplicates the program finds itself. The messages built here end with
 * kNothingStored, except a trigger's own text.
 */
#include "platform/db/engine_messages.h"

#include "platform/db/database.h"

#include <QStringList>

#include <sqlite3.h>

namespace ovane::db {

namespace {

// The keys a teacher may meet, in her words: the ids she can type, and names that a file may
// keep unique. By the fields the engine names ("TABLE.field"), matched without regard to case.
struct KnownKey {
    const char* fields;
    const char* phrase;
};
// Matched against the whole named text, so a key over several fields must be spelled here with all
// of them, in the engine's order.
const KnownKey kKnownKeys[] = {
    {"MATIERES.id_mat", "Ce numéro de matière existe déjà"},
    {"MATIERES.matière", "Cette matière existe déjà"},
    {"CLASSES.id_classe", "Cette classe existe déjà"},
    {"PROFESSEURS.id_prof", "Ce numéro de professeur existe déjà"},
    {"ELEVES.id_eleve", "Ce numéro d'élève existe déjà"},
    {"EXAMENS.id_exam", "Ce numéro de note existe déjà"},
};

// Begins with a blank so that it can follow any sentence directly: "Cette classe existe déjà :
// rien n'a été enregistré."
const QString kNothingStored = QStringLiteral(" : rien n'a été enregistré.");

// What follows the colon of the engine's text: "UNIQUE constraint failed: CLASSES.id_classe"
// names "CLASSES.id_classe" (several fields are separated by commas).
QString namedInText(const QString& engineText) {
    const qsizetype colon = engineText.indexOf(u':');
    return colon < 0 ? QString() : engineText.mid(colon + 1).trimmed();
}

// "CLASSES.id_classe" as "le champ « id_classe » de la table « CLASSES »"; several fields of
// one table as "les champs « a », « b » de la table « T »". Empty when no field is named (an
// index over an expression).
QString describedFields(const QString& named) {
    QStringList fields;
    QString table;
    // Trailing or doubled commas are skipped. An item with no dot, or with a dot first, empties
    // the whole description. For example, "T.a, T.b" gives "les champs « a », « b » de la table «
    // T »".
    for (const QString& part : named.split(u',', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        const qsizetype dot = item.indexOf(u'.');
        if (dot <= 0)
            return {};
        // The table of the last item is the one named.
        table = item.left(dot);
        fields << QStringLiteral("« %1 »").arg(item.mid(dot + 1));
    }
    if (fields.isEmpty())
        return {};
    return QStringLiteral("%1 %2 de la table « %3 »")
        .arg(fields.size() == 1 ? QStringLiteral("le champ") : QStringLiteral("les champs"),
             fields.join(QStringLiteral(", ")), table);
}

QString duplicateKeyMessage(const QString& named) {
    // The comparison ignores case, so "classes.ID_CLASSE" finds the class phrase.
    for (const KnownKey& key : kKnownKeys)
        if (named.compare(QString::fromUtf8(key.fields), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(key.phrase) + kNothingStored;
    const QString fields = describedFields(named);
    if (fields.isEmpty())
        return QStringLiteral("Cette valeur existe déjà dans le fichier de données") +
               kNothingStored;
    return QStringLiteral("Cette valeur existe déjà (%1)").arg(fields) + kNothingStored;
}

} // namespace

DbError duplicateKeyRefusal(const QString& named) {
    // Carries SQLITE_CONSTRAINT_UNIQUE, whose primary part is SQLITE_CONSTRAINT, just like the
    // engine's own duplicate refusal.
    return DbError(duplicateKeyMessage(named), SQLITE_CONSTRAINT_UNIQUE);
}

bool isRowRefusal(int code) {
    // Extended codes keep the primary code in their low 8 bits. For example,
    // SQLITE_CONSTRAINT_UNIQUE (2067) & 0xff gives 19, which is SQLITE_CONSTRAINT.
    return (code & 0xff) == SQLITE_CONSTRAINT;
}

QString constraintMessage(int code, const QString& engineText) {
    // Switches on the full extended code. A bare SQLITE_CONSTRAINT, with no extended part, reaches
    // the general message at the end.
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return duplicateKeyMessage(namedInText(engineText));
    case SQLITE_CONSTRAINT_NOTNULL:
        if (QString fields = describedFields(namedInText(engineText)); !fields.isEmpty()) {
            // Turns "le champ …" into "Le champ …" at the start of the sentence.
            fields[0] = fields[0].toUpper();
            return fields + QStringLiteral(" doit être rempli") + kNothingStored;
        }
        // When no field can be described, the general message follows.
        break;
    case SQLITE_CONSTRAINT_CHECK:
        return QStringLiteral("Une valeur ne respecte pas la règle « %1 » du fichier de données")
                   .arg(namedInText(engineText)) +
               kNothingStored;
    case SQLITE_CONSTRAINT_TRIGGER:
        // An empty trigger text falls through to the general message.
        if (!engineText.isEmpty())
            return engineText; // written for the user by the file's own rule
        break;
    default:
        break;
    }
    // Quotes the engine's text, or SQLite's standard wording for the code when that text is empty.
    return QStringLiteral("Le fichier de données a refusé cette modification (%1)")
               .arg(engineText.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code)) : engineText) +
           kNothingStored;
}

QString engineFailureMessage(int code, const QString& path, const QString& engineText) {
    if (isRowRefusal(code))
        return constraintMessage(code, engineText);
    // Uses the primary code, so extended codes such as the various SQLITE_IOERR_* share one
    // message.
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
        // Only this message shows the code itself; the cases above give advice instead.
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

// Covers the same primary codes as the named cases of engineFailureMessage. Constraint codes are
// not included, so a row refusal is never counted here.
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
