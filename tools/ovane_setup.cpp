// ovane-setup [DATA_FOLDER]: makes a user's data folder (default $XDG_DATA_HOME/Ovane) and
// registers it as the program's folder. Running it again changes nothing that exists.

#include "platform/settings/paths.h"
#include "shell/core/installer.h"

#include <QCoreApplication>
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
    const ovane::InstallReport report = ovane::installerDossier(folder);
    for (const QString& line : report.lines)
        out << line << '\n';
    out.flush();
    if (!report.ok) {
        err << "L'installation n'est pas complète.\n";
        return 1;
    }
    out << "Ovane est installé pour cet utilisateur.\n";
    return 0;
}
