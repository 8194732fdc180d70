#pragma once

// The poppler tools (poppler-utils) the print tests read PDF files with.

#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace ovane::test
