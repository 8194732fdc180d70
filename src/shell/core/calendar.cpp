#include "calendar.h"

#include "platform/forms/msgbox.h"
#include "session.h"
#include "settings_access.h"

namespace ovane {

namespace {

// The month of a "JJ/MM" bound: the number made of its last two characters, or nullopt.
std::optional<int> moisDe(const QString& borne) {
    bool ok = false;
    const int m = borne.right(2).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return m;
}

bool dansTrimestre(int mois, const QString& debut, const QString& fin) {
    const auto bas = moisDe(debut);
    const auto haut = moisDe(fin);
    return bas && haut && *bas <= mois && mois <= *haut;
}

} // namespace

QString CalcTrimEnCour(const QDate& date) {
    const int m = date.month();
    const int y = m >= 8 ? date.year() : date.year() - 1;

    Session& s = session();
    s.DebutTrim1 = LireReglage(QStringLiteral("Debut_Trim1"), QStringLiteral("01/09"));
    s.DebutTrim2 = LireReglage(QStringLiteral("Debut_Trim2"), QStringLiteral("01/01"));
    s.DebutTrim3 = LireReglage(QStringLiteral("Debut_Trim3"), QStringLiteral("01/04"));
    s.FinTrim1 = LireReglage(QStringLiteral("Date_fin_trim1"), QStringLiteral("31/12"));
    s.FinTrim2 = LireReglage(QStringLiteral("Date_fin_trim2"), QStringLiteral("31/03"));
    s.FinTrim3 = LireReglage(QStringLiteral("Date_fin_trim3"), QStringLiteral("30/06"));

    QString label;
    if (dansTrimestre(m, s.DebutTrim1, s.FinTrim1))
        label = QStringLiteral("Trimestre 1 ");
    else if (dansTrimestre(m, s.DebutTrim2, s.FinTrim2))
        label = QStringLiteral("Trimestre 2 ");
    else if (dansTrimestre(m, s.DebutTrim3, s.FinTrim3))
        label = QStringLiteral("Trimestre 3 ");
    else {
        forms::MsgBox(QStringLiteral("pb avec calctrimencour"));
        return QStringLiteral("0");
    }
    return label + QString::number(y) + QLatin1Char('-') + QString::number(y + 1);
}

} // namespace ovane
