#pragma once

// How GoogleTest prints the Qt values the tests compare, so that a failure reads as what the
// teacher would see: a text in quotes with its line ends shown ("Très bien\r\n#b"), a date as
// the program writes it (16/12/2026), a date and time to the second. Every test program gets
// these printers (the tests' build includes this header first in each of their files); lists
// of texts print as lists of these.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& s, std::ostream* os) {
    std::string out = "\"";
    for (const char c : s.toStdString()) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    *os << out << '"';
}

inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")).toStdString() : "no date");
}

inline void PrintTo(const QDateTime& t, std::ostream* os) {
    if (t.isNull() || !t.isValid()) {
        *os << (t.isNull() ? "no date and time" : "an invalid date and time");
        return;
    }
    const char* format = t.time().msec() ? "dd/MM/yyyy HH:mm:ss.zzz" : "dd/MM/yyyy HH:mm:ss";
    *os << t.toString(QString::fromLatin1(format)).toStdString();
}

QT_END_NAMESPACE
