#include "installer.h"

#include "data_folder.h"
#include "platform/db/database.h"
#include "platform/db/file_modes.h"
#include "platform/registry/registry.h"
#include "startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <sys/stat.h>

namespace ovane {

using namespace registry;

namespace {

const QString kInternational = QStringLiteral("Control Panel\\International");

// Copies a compiled-in file to `target` unless it exists; the copy is writable by its owner.
void copyResource(const QString& resource, const QString& target, InstallReport& report) {
    const QString name = QFileInfo(target).fileName();
    if (QFileInfo::exists(target)) {
        report.lines << QStringLiteral("%1 existe déjà : conservé.").arg(name);
        return;
    }
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines << QStringLiteral("Fichier %1 introuvable dans le programme.").arg(name);
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit()) {
        report.ok = false;
        report.lines
            << QStringLiteral("Impossible d'écrire %1 : %2").arg(target, out.errorString());
        return;
    }
    report.lines << QStringLiteral("%1 copié.").arg(name);
}

// Opening a database of the earlier form puts it in SQLite's own terms (db::Database::open).
// A file that cannot be put so stays as it was and still serves the program, which reports
// its own opening failures: the installation goes on either way.
void upgradeToStandardForm(const QString& path, InstallReport& report) {
    try {
        const auto base = db::Database::open(path);
        if (base->upgraded())
            report.lines
                << QStringLiteral("Base de données %1 mise au format SQLite standard.").arg(path);
        else if (!base->upgradeError().isEmpty())
            report.lines << base->upgradeError();
    } catch (const db::DbError& e) {
        report.lines << e.message();
    }
}

void createDatabase(const QString& path, InstallReport& report) {
    if (QFileInfo::exists(path)) {
        report.lines << QStringLiteral("Base de données %1 existante : conservée.").arg(path);
        upgradeToStandardForm(path, report);
        return;
    }
    QFile schema(QStringLiteral(":/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines << QStringLiteral("Schéma de la base introuvable dans le programme.");
        return;
    }
    try {
        db::Database::create(path, QString::fromUtf8(schema.readAll()));
        report.lines << QStringLiteral("Base de données %1 créée.").arg(path);
    } catch (const db::DbError& e) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible de créer la base de données %1 : %2")
                            .arg(path, e.message());
    }
}

// Says what narrowing the modes of `path` to its owner did; a failure is worth a line but
// stops nothing (the folder and files still work).
void reportModes(db::Narrowing outcome, const QString& path, InstallReport& report) {
    if (outcome == db::Narrowing::Narrowed)
        report.lines
            << QStringLiteral("Droits d'accès de %1 réservés à son propriétaire.").arg(path);
    else if (outcome == db::Narrowing::Failed)
        report.lines << QStringLiteral("Attention : les droits d'accès de %1 n'ont pas pu être "
                                       "réservés à son propriétaire.")
                            .arg(path);
}

// The data folder holds pupils' marks: a new one is made owner-only, a wider one from an
// earlier install is narrowed, a narrower one is the user's choice and stays.
bool createPrivateFolder(const QString& folder, InstallReport& report) {
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(QFileInfo(QDir::cleanPath(folder)).absolutePath());
        ::mkdir(QFile::encodeName(folder).constData(), db::kDataFolderMode);
    }
    if (!QFileInfo(folder).isDir()) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible de créer le dossier %1.").arg(folder);
        return false;
    }
    reportModes(db::narrowMode(folder, db::kDataFolderMode), folder, report);
    return true;
}

// A registry file that is damaged, or that does not read as this program's, has been set
// aside rather than written over (registry::checkFile): the output says where it went. False
// when it could not be set aside; nothing may then be written to it.
bool setAsideDamagedRegistry(InstallReport& report) {
    const std::optional<settings::SetAsideFile> damaged = checkFile();
    if (!damaged)
        return true;
    if (damaged->keptAs.isEmpty()) {
        report.ok = false;
        report.lines << QStringLiteral("Le registre d'Ovane « %1 » est endommagé et n'a pas pu "
                                       "être mis de côté : renommez-le, puis relancez "
                                       "ovane-setup.")
                            .arg(damaged->file);
        return false;
    }
    report.lines << QStringLiteral("Le registre d'Ovane « %1 » était endommagé : mis de côté "
                                   "sous le nom « %2 », un registre neuf le remplace.")
                        .arg(damaged->file, damaged->keptAs);
    return true;
}

void registerProgramPath(const QString& folder, InstallReport& report) {
    const QString path = folder + QStringLiteral("Ovane.exe");
    if (valueExists(HKEY_LOCAL_MACHINE, kAppPathsKey, QString())) {
        const QString registered = text(HKEY_LOCAL_MACHINE, kAppPathsKey, QString());
        if (registered == path)
            report.lines << QStringLiteral("Dossier déjà enregistré : %1").arg(folder);
        else
            report.lines << QStringLiteral("Un dossier est déjà enregistré (%1) : conservé.")
                                .arg(registered.left(registered.size() - 9));
        return;
    }
    if (!setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), path)) {
        report.ok = false;
        report.lines
            << QStringLiteral("Impossible d'enregistrer le dossier dans %1.").arg(registryFile());
        return;
    }
    report.lines << QStringLiteral("Dossier enregistré : %1").arg(folder);
}

// The user's own regional values, from the locale.
QString dateSeparator(const QString& format) {
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return QString(c);
    return QStringLiteral("/");
}

void seedRegional(InstallReport& report) {
    const QLocale locale = QLocale::system();
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("sShortDate"), shortDate},
        {QStringLiteral("sDate"), dateSeparator(shortDate)},
        {QStringLiteral("sDecimal"), locale.decimalPoint()},
    };
    if (!createKey(HKEY_CURRENT_USER, kInternational)) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible de créer les paramètres régionaux dans %1.")
                            .arg(registryFile());
        return;
    }
    for (const auto& [name, value] : values) {
        if (valueExists(HKEY_CURRENT_USER, kInternational, name)) {
            report.lines << QStringLiteral("Paramètre régional %1 existant : conservé.").arg(name);
        } else if (setText(HKEY_CURRENT_USER, kInternational, name, value)) {
            report.lines << QStringLiteral("Paramètre régional %1 = « %2 ».").arg(name, value);
        } else {
            report.ok = false;
            report.lines
                << QStringLiteral("Impossible d'écrire le paramètre régional %1.").arg(name);
        }
    }
}

} // namespace

InstallReport installDataFolder(const QString& dataFolder) {
    InstallReport report;
    const QString folder = QDir::cleanPath(QDir(dataFolder).absolutePath()) + QLatin1Char('/');
    if (!createPrivateFolder(folder, report))
        return report;
    report.lines << QStringLiteral("Dossier de données : %1").arg(folder);

    const QString base = folder + QStringLiteral("Ovane.mdb");
    createDatabase(base, report);
    reportModes(db::narrowDatabaseFileModes(base), base, report);
    const QString passwords = passwordFilePath(base);
    reportModes(db::narrowMode(passwords, kPasswordFileMode), passwords, report);

    // Every other compiled-in data file belongs in the folder (phrase file, help file).
    QDirIterator it(QStringLiteral(":/data"), QDir::Files, QDirIterator::Subdirectories);
    QStringList resources;
    while (it.hasNext())
        resources << it.next();
    resources.sort();
    const QString schema = QStringLiteral(":/data/schema.sql");
    if (!resources.contains(QStringLiteral(":/data/Appréciations.txt"))) {
        report.ok = false;
        report.lines << QStringLiteral("Fichier Appréciations.txt introuvable dans le programme.");
    }
    for (const QString& resource : resources) {
        if (resource == schema)
            continue;
        copyResource(resource, folder + resource.mid(QStringLiteral(":/data/").size()), report);
    }

    if (!setAsideDamagedRegistry(report))
        return report;
    registerProgramPath(folder, report);
    seedRegional(report);
    return report;
}

} // namespace ovane
