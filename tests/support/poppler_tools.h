#pragma once

// The poppler tools (poppler-utils) the print tests read PDF files with.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ovane::test {

// What a poppler tool prints for a PDF file; empty when the tool is missing or does not
// finish.
inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's lines of a PDF file ("Pages:", "Page size:"...); empty when pdfinfo is missing.
inline QString pdfinfo(const QString& path) {
    return popplerOutput(QStringLiteral("pdfinfo"), {path});
}

// The first page of a PDF file as pdftoppm renders it at `dpi` dots per inch, without
// smoothing, so that a filled box keeps its exact colour; a null image when pdftoppm is
// missing or fails.
inline QImage pdfPageImage(const QString& path, int dpi) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return QImage();
    const QString stem = folder.filePath(QStringLiteral("page"));
    popplerOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                   QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), path, stem});
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace ovane::test
