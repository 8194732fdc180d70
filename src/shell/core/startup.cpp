#include "startup.h"

#include "data_folder.h"
#include "platform/db/database.h"
#include "platform/forms/database_wait.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings_store.h"
#include "regional.h"
#include "session.h"

namespace ovane {

using namespace registry;

namespace {

// The registered path of the program file: the default value of the App Paths key, read as
// the program always read it (its size, a buffer of that many blanks, the value, cut at NUL).
QString registeredPath() {
    HKEY key = 0;
    RegOpenKeyA(HKEY_LOCAL_MACHINE, kAppPathsKey.toUtf8().constData(), &key);
    DWORD size = 0;
    RegQueryValueExA(key, "", nullptr, nullptr, nullptr, &size);
    QByteArray buffer(static_cast<qsizetype>(size), ' ');
    if (size > 0 &&
        RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        buffer.clear();
    RegCloseKey(key);
    return EnleverNul(QString::fromUtf8(buffer));
}

// The six tables the program reads and writes; it never creates one.
const char* const kTables[] = {"PROFESSEURS", "CLASSES",  "ELEVES",
                               "EXAMENS",     "MATIERES", "BILAN TRIMESTRIEL"};

// Why a file whose tables are `tables` is not an Ovane database, or an empty text when it
// holds all six (names matched without regard to case).
QString refusalOfTables(const QString& path, const QStringList& tables) {
    QStringList missing;
    for (const char* table : kTables)
        if (!tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive))
            missing << QString::fromLatin1(table);
    if (missing.isEmpty())
        return {};
    if (missing.size() == std::ssize(kTables))
        return QStringLiteral("Le fichier de données « %1 » n'est pas une base Ovane : il ne "
                              "contient aucune des tables d'Ovane. Ovane l'a laissé tel quel. "
                              "Remplacez-le par votre dernière copie de sauvegarde, ou "
                              "supprimez-le puis lancez ovane-setup pour créer une base neuve.")
            .arg(path);
    return QStringLiteral("Le fichier de données « %1 » ne contient pas la table « %2 » : ce "
                          "n'est pas une base Ovane complète. Remplacez-le par votre dernière "
                          "copie de sauvegarde.")
        .arg(path, missing.first());
}

// A damaged registry file set aside: the program no longer knows its registered path.
QString registrySetAsideMessage(const settings::SetAsideFile& damaged) {
    if (damaged.keptAs.isEmpty())
        return QStringLiteral("Le registre d'Ovane, le fichier « %1 », est endommagé et n'a pas "
                              "pu être mis de côté : Ovane ne sait plus où se trouvent ses "
                              "données. Renommez ce fichier, puis lancez ovane-setup pour "
                              "inscrire de nouveau le dossier de vos données.")
            .arg(damaged.file);
    return QStringLiteral("Le registre d'Ovane, le fichier « %1 », était endommagé : Ovane l'a "
                          "mis de côté sous le nom « %2 » et ne sait plus où se trouvent ses "
                          "données. Lancez ovane-setup pour inscrire de nouveau le dossier de "
                          "vos données.")
        .arg(damaged.file, damaged.keptAs);
}

// A damaged settings file set aside: the program goes on with the default settings.
QString settingsSetAsideMessage(const settings::SetAsideFile& damaged) {
    if (damaged.keptAs.isEmpty())
        return QStringLiteral("Le fichier des réglages d'Ovane « %1 » est endommagé et n'a pas "
                              "pu être mis de côté : Ovane repart des réglages par défaut et le "
                              "remplacera au premier réglage enregistré. Renommez-le si vous "
                              "voulez le garder.")
            .arg(damaged.file);
    return QStringLiteral("Le fichier des réglages d'Ovane « %1 » était endommagé : Ovane l'a mis "
                          "de côté sous le nom « %2 » et repart des réglages par défaut "
                          "(options, trimestres, nom de l'établissement, places des fenêtres).")
        .arg(damaged.file, damaged.keptAs);
}

void showDatabaseMessage(const QString& message) {
    forms::MsgBox(message, forms::MsgButtons::OK, forms::MsgIcon::Critical);
}

} // namespace

StartupStatus startSession(const std::function<void()>& firstUse) {
    Session& s = session();

    // Before anything reads them: a damaged registry or settings file has been set aside
    // rather than written over, and the user learns which one and where it was put.
    const std::optional<settings::SetAsideFile> damagedRegistry = registry::checkFile();
    if (const std::optional<settings::SetAsideFile> damaged = settings::openSettingsFile())
        forms::MsgBox(settingsSetAsideMessage(*damaged), forms::MsgButtons::OK,
                      forms::MsgIcon::Exclamation);

    // 1. The regional formats.
    reportRegistryOutcome(InitParamEnvironnement());

    // 2. The edition.
    s.FlagMonoposte = true;

    // 3 and 4. The program's folder: the registered path less the nine characters of
    // "Ovane.exe".
    const QString path = registeredPath();
    if (path.size() < 9) {
        forms::MsgBox(damagedRegistry ? registrySetAsideMessage(*damagedRegistry)
                                      : QStringLiteral("Ovane n'est pas installé pour cet "
                                                       "utilisateur : lancez ovane-setup."),
                      forms::MsgButtons::OK, forms::MsgIcon::Critical);
        return StartupStatus::NotInstalled;
    }
    s.CheminBase = path.left(path.size() - 9) + QStringLiteral("Ovane.mdb");

    // 5. The database and its teachers; an empty table brings the first use. A wait for a lock
    // held by another program shows the hourglass, here and for the whole session.
    db::Database::setBusyWaitNotifier(forms::hourglassWhileWaiting());
    bool noTeacher = false;
    try {
        // The file is checked as it stands before the opening puts it in WAL mode and narrows
        // its permissions: a file refused here is left exactly as it was.
        const QString refusal =
            refusalOfTables(s.CheminBase, db::Database::checkFile(s.CheminBase));
        if (!refusal.isEmpty()) {
            showDatabaseMessage(refusal);
            return StartupStatus::DatabaseError;
        }
        auto base = db::Database::open(s.CheminBase);
        // The file is ours: its folder and the password file beside it become the owner's,
        // as the opening made the file itself, before the login reads a password.
        narrowDataFolder(s.CheminBase);
        auto teachers = base->openRecordset(QStringLiteral("professeurs"));
        noTeacher = teachers->recordCount() == 0;
        teachers->close();
    } catch (const db::DbError& e) {
        showDatabaseMessage(e.message()); // it names the file and says what to do
        return StartupStatus::DatabaseError;
    } catch (const std::exception& e) {
        showDatabaseMessage(QStringLiteral("Impossible d'ouvrir le fichier de données « %1 » : %2")
                                .arg(s.CheminBase, QString::fromLocal8Bit(e.what())));
        return StartupStatus::DatabaseError;
    }
    if (noTeacher && firstUse)
        firstUse();

    // 6 and 7. The day, without a time of day, and the pupils' group.
    s.DateJour = QDate::currentDate();
    s.GroupeCourant = QStringLiteral("a");
    return StartupStatus::Ok;
}

} // namespace ovane
