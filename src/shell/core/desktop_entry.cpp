#include "shell/core/desktop_entry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <optional>

// The icon is compiled into a static library; this pulls it into the program.
static void initDesktopResources() {
    Q_INIT_RESOURCE(ovane_desktop_files);
}

namespace ovane {

namespace {

// How a comment is written in a file of a given kind, around the marker line.
struct Commentaire {
    QByteArray debut;
    QByteArray fin;
};

const Commentaire kCommentaireDesktop{"# ", ""};
const Commentaire kCommentaireSvg{"<!-- ", " -->"};

QByteArray empreinte(const QByteArray& contenu) {
    return QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex();
}

QByteArray avecMarque(const QByteArray& contenu, const Commentaire& c) {
    return contenu + c.debut + "ovane-setup sha256=" + empreinte(contenu) + c.fin + '\n';
}

// The content of a file as we wrote it (without its marker line), when the file is still
// exactly that; nothing when the file is not ours or was changed since.
std::optional<QByteArray> contenuSansRetouche(const QByteArray& fichier) {
    if (!fichier.endsWith('\n'))
        return std::nullopt;
    const qsizetype debut = fichier.lastIndexOf('\n', fichier.size() - 2) + 1;
    static const QRegularExpression marque(
        QStringLiteral("^(# |<!-- )ovane-setup sha256=([0-9a-f]{64})( -->)?\\n$"));
    const QRegularExpressionMatch m = marque.match(QString::fromLatin1(fichier.mid(debut)));
    const QByteArray contenu = fichier.left(debut);
    if (!m.hasMatch() || m.captured(2).toLatin1() != empreinte(contenu))
        return std::nullopt;
    return contenu;
}

bool ecrire(const QString& cible, const QByteArray& octets, InstallReport& report) {
    if (!QDir().mkpath(QFileInfo(cible).absolutePath())) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible de créer le dossier %1.")
                            .arg(QFileInfo(cible).absolutePath());
        return false;
    }
    QSaveFile out(cible);
    if (!out.open(QIODevice::WriteOnly) || out.write(octets) != octets.size() || !out.commit()) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible d'écrire %1 : %2").arg(cible, out.errorString());
        return false;
    }
    return true;
}

// Writes `contenu` and its marker line to `cible` unless a file the user changed is there.
void installerFichier(const QString& cible, const QByteArray& contenu, const Commentaire& c,
                      InstallReport& report) {
    if (!QFileInfo::exists(cible)) {
        if (ecrire(cible, avecMarque(contenu, c), report))
            report.lines << QStringLiteral("%1 installé.").arg(cible);
        return;
    }
    QFile existant(cible);
    if (!existant.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines
            << QStringLiteral("Impossible de lire %1 : %2").arg(cible, existant.errorString());
        return;
    }
    const std::optional<QByteArray> notre = contenuSansRetouche(existant.readAll());
    if (!notre) {
        report.lines << QStringLiteral("%1 modifié par l'utilisateur : conservé.").arg(cible);
    } else if (*notre == contenu) {
        report.lines << QStringLiteral("%1 déjà à jour.").arg(cible);
    } else if (ecrire(cible, avecMarque(contenu, c), report)) {
        report.lines << QStringLiteral("%1 mis à jour.").arg(cible);
    }
}

// The program's path as one argument of the entry's Exec key: quoted when it holds a
// reserved character (with ", `, $ and \ escaped inside the quotes), then written as a
// string value (\ doubled) in which % is the field-code sign (doubled).
QString champExec(const QString& programme) {
    static const QString reserves = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = programme;
    if (std::any_of(programme.begin(), programme.end(),
                    [](QChar ch) { return reserves.contains(ch); })) {
        argument.clear();
        for (const QChar ch : programme) {
            if (QStringLiteral("\"`$\\").contains(ch))
                argument += QLatin1Char('\\');
            argument += ch;
        }
        argument = QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QByteArray texteEntree(const QString& programme) {
    const QString texte = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Ovane\n"
                                         "GenericName=Bilans trimestriels\n"
                                         "Comment=Notes des élèves et bilans trimestriels de la "
                                         "classe\n"
                                         "Exec=%1\n"
                                         "Icon=ovane\n"
                                         "Terminal=false\n"
                                         "Categories=Education;\n"
                                         "StartupWMClass=Ovane\n")
                              .arg(champExec(programme));
    return texte.toUtf8();
}

} // namespace

InstallReport installerEntreeBureau(const QString& programme, const QString& dataHome) {
    InstallReport report;
    if (std::any_of(programme.begin(), programme.end(), [](QChar ch) { return ch < ' '; })) {
        report.ok = false;
        report.lines << QStringLiteral("Le chemin du programme contient un caractère de "
                                       "contrôle : pas d'entrée dans le menu du bureau.");
        return report;
    }
    const QDir base(dataHome);
    installerFichier(base.filePath(QStringLiteral("applications/ovane.desktop")),
                     texteEntree(programme), kCommentaireDesktop, report);

    initDesktopResources();
    QFile icone(QStringLiteral(":/desktop/ovane.svg"));
    if (!icone.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines << QStringLiteral("Icône ovane.svg introuvable dans le programme.");
        return report;
    }
    installerFichier(base.filePath(QStringLiteral("icons/hicolor/scalable/apps/ovane.svg")),
                     icone.readAll(), kCommentaireSvg, report);
    return report;
}

} // namespace ovane
