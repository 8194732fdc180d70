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
struct CommentStyle {
    QByteArray opening;
    QByteArray closing;
};

const CommentStyle kDesktopComment{"# ", ""};
const CommentStyle kSvgComment{"<!-- ", " -->"};

QByteArray digest(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

QByteArray withMarker(const QByteArray& content, const CommentStyle& c) {
    return content + c.opening + "ovane-setup sha256=" + digest(content) + c.closing + '\n';
}

// The content of a file as we wrote it (without its marker line), when the file is still
// exactly that; nothing when the file is not ours or was changed since.
std::optional<QByteArray> untouchedContent(const QByteArray& file) {
    if (!file.endsWith('\n'))
        return std::nullopt;
    const qsizetype markerStart = file.lastIndexOf('\n', file.size() - 2) + 1;
    static const QRegularExpression marker(
        QStringLiteral("^(# |<!-- )ovane-setup sha256=([0-9a-f]{64})( -->)?\\n$"));
    const QRegularExpressionMatch m = marker.match(QString::fromLatin1(file.mid(markerStart)));
    const QByteArray content = file.left(markerStart);
    if (!m.hasMatch() || m.captured(2).toLatin1() != digest(content))
        return std::nullopt;
    return content;
}

bool writeFile(const QString& target, const QByteArray& bytes, InstallReport& report) {
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        report.ok = false;
        report.lines << QStringLiteral("Impossible de créer le dossier %1.")
                            .arg(QFileInfo(target).absolutePath());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        report.ok = false;
        report.lines
            << QStringLiteral("Impossible d'écrire %1 : %2").arg(target, out.errorString());
        return false;
    }
    return true;
}

// Writes `content` and its marker line to `target` unless a file the user changed is there.
void installFile(const QString& target, const QByteArray& content, const CommentStyle& c,
                 InstallReport& report) {
    if (!QFileInfo::exists(target)) {
        if (writeFile(target, withMarker(content, c), report))
            report.lines << QStringLiteral("%1 installé.").arg(target);
        return;
    }
    QFile existing(target);
    if (!existing.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines
            << QStringLiteral("Impossible de lire %1 : %2").arg(target, existing.errorString());
        return;
    }
    const std::optional<QByteArray> ours = untouchedContent(existing.readAll());
    if (!ours) {
        report.lines << QStringLiteral("%1 modifié par l'utilisateur : conservé.").arg(target);
    } else if (*ours == content) {
        report.lines << QStringLiteral("%1 déjà à jour.").arg(target);
    } else if (writeFile(target, withMarker(content, c), report)) {
        report.lines << QStringLiteral("%1 mis à jour.").arg(target);
    }
}

// The program's path as one argument of the entry's Exec key: quoted when it holds a
// reserved character (with ", `, $ and \ escaped inside the quotes), then written as a
// string value (\ doubled) in which % is the field-code sign (doubled).
QString execField(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = program;
    if (std::any_of(program.begin(), program.end(),
                    [](QChar ch) { return reserved.contains(ch); })) {
        argument.clear();
        for (const QChar ch : program) {
            if (QStringLiteral("\"`$\\").contains(ch))
                argument += QLatin1Char('\\');
            argument += ch;
        }
        argument = QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QByteArray entryText(const QString& program) {
    const QString text = QStringLiteral("[Desktop Entry]\n"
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
                             .arg(execField(program));
    return text.toUtf8();
}

} // namespace

InstallReport installDesktopEntry(const QString& program, const QString& dataHome) {
    InstallReport report;
    if (std::any_of(program.begin(), program.end(), [](QChar ch) { return ch < ' '; })) {
        report.ok = false;
        report.lines << QStringLiteral("Le chemin du programme contient un caractère de "
                                       "contrôle : pas d'entrée dans le menu du bureau.");
        return report;
    }
    const QDir base(dataHome);
    installFile(base.filePath(QStringLiteral("applications/ovane.desktop")), entryText(program),
                kDesktopComment, report);

    initDesktopResources();
    QFile icon(QStringLiteral(":/desktop/ovane.svg"));
    if (!icon.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.lines << QStringLiteral("Icône ovane.svg introuvable dans le programme.");
        return report;
    }
    installFile(base.filePath(QStringLiteral("icons/hicolor/scalable/apps/ovane.svg")),
                icon.readAll(), kSvgComment, report);
    return report;
}

} // namespace ovane
