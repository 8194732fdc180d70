/*
 * Finds the trimester of a date. It reads the six trimester bounds from the settings into the
 * session, then tests the date's month against each trimester's first and last month in turn. The
 * school year comes from the month alone.
 */
#include "calendar.h"

#include "session.h"
#include "settings_catalogue.h"

namespace ovane {

namespace {

// The month of a "JJ/MM" bound: the number made of its last two characters, or nullopt.
std::optional<int> monthOf(const QString& bound) {
    bool ok = false;
    // The bound "01/09" gives 9. The bound "1/9" leaves "/9", which fails to parse.
    const int m = bound.right(2).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return m;
}

bool inTrimester(int month, const QString& start, const QString& end) {
    const auto low = monthOf(start);
    const auto high = monthOf(end);
    // A bound that does not parse makes its trimester never match. Only months are compared, so a
    // trimester running from month 11 to month 2 never matches.
    return low && high && *low <= month && month <= *high;
}

} // namespace

QString CalcTrimEnCour(const QDate& date) {
    const int m = date.month();
    // The date 15/03/2000 belongs to the school year 1999-2000. The date 15/10/2000 belongs to
    // 2000-2001.
    const int y = m >= 8 ? date.year() : date.year() - 1;

    Session& s = session();
    // The bounds are read again on every call, so changed settings take effect at once.
    s.DebutTrim1 = readSetting(kDebutTrim[0]);
    s.DebutTrim2 = readSetting(kDebutTrim[1]);
    s.DebutTrim3 = readSetting(kDebutTrim[2]);
    s.FinTrim1 = readSetting(kDateFinTrim[0]);
    s.FinTrim2 = readSetting(kDateFinTrim[1]);
    s.FinTrim3 = readSetting(kDateFinTrim[2]);

    QString label;
    if (inTrimester(m, s.DebutTrim1, s.FinTrim1))
        label = QStringLiteral("Trimestre 1 ");
    else if (inTrimester(m, s.DebutTrim2, s.FinTrim2))
        label = QStringLiteral("Trimestre 2 ");
    else if (inTrimester(m, s.DebutTrim3, s.FinTrim3))
        label = QStringLiteral("Trimestre 3 ");
    else
        return kNoTrimester;
    return label + QString::number(y) + QLatin1Char('-') + QString::number(y + 1);
}

} // namespace ovane
