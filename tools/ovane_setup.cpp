// ovane-setup [DATA_FOLDER]: makes a user's data folder (default $XDG_DATA_HOME/Ovane) and
// registers it as the program's folder; puts the program (the "ovane" beside this one) in the
// user's desktop menu. Running it again changes nothing that exists, and never a file the user
// changed. Exit status 1 when the data folder is not complete; a menu entry that could not
// be made is only reported (the program still starts from ./run.sh).

#include "platform/settings/paths.h"
#include "shell/core/desktop_entry.h"
#include "shell/core/installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1Char('-')))) {
        err << "Usage : ovane-setup [DOSSIER_DE_DONNEES]\n"
            << "Crée le dossier de données d'Ovane (par défaut "
            << ovane::settings::defaultDataFolder() << ") et l'enregistre.\n";
        return args.first() == QLatin1String("-h") || args.first() == QLatin1String("--help") ? 0
                                                                                              : 2;
    }
    const QString folder = args.isEmpty() ? ovane::settings::defaultDataFolder() : args.first();
    const ovane::InstallReport report = ovane::installDataFolder(folder);
    for (const QString& line : report.lines)
        out << line << '\n';
    out.flush();
    if (!report.ok) {
        err << "L'installation n'est pas complète.\n";
        return 1;
    }
    const QString programme = QDir(QCoreApplication::applicationDirPath()).filePath("ovane");
    const ovane::InstallReport menu =
        ovane::installDesktopEntry(programme, ovane::settings::dataHome());
    for (const QString& line : menu.lines)
        out << line << '\n';
    out << "Ovane est installé pour cet utilisateur.\n";
    out.flush();
    if (!menu.ok)
        err << "Ovane n'a pas pu être ajouté au menu du bureau ; il démarre par ./run.sh.\n";
    return 0;
}
