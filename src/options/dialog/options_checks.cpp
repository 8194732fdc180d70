#include "options/dialog/options_checks.h"

#include "shell/core/formats.h"

#include <QDate>
#include <cfloat>
#include <cmath>

namespace ovane {

const QString kMessageBorne = QStringLiteral("La date doit être au format JJ/MM, par ex: 01/01");

namespace {
bool chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

bool borneTrimestreValide(const QString& texte) {
    if (texte.size() != 5 || texte[2] != u'/')
        return false;
    for (int i : {0, 1, 3, 4})
        if (!chiffre(texte[i]))
            return false;
    return QDate(1999, texte.mid(3, 2).toInt(), texte.left(2).toInt()).isValid();
}

std::optional<float> lireZoom(const QString& texte) {
    const std::optional<double> v = formats::parseNumber(texte);
    if (!v)
        return std::nullopt;
    const double entier = formats::roundHalfEven(*v, 0);
    if (entier < 1 || entier > 32767)
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int16_t> lireEntierOption(const QString& texte, int16_t minimum) {
    const std::optional<int16_t> v = formats::toInt16(texte);
    if (!v || *v < minimum)
        return std::nullopt;
    return v;
}

std::optional<float> lireCorrection(const QString& texte) {
    const std::optional<double> v = formats::parseNumber(texte);
    if (!v || std::abs(*v) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(*v);
}

QString messageZoom() {
    return QStringLiteral("Le facteur de zoom doit être un nombre compris entre 1 et 32767, "
                          "par ex: 100");
}

QString messageLongueurLigne(int exemple) {
    return QStringLiteral("Le nombre de caractères par ligne doit être un nombre entier "
                          "compris entre 2 et 32767, par ex: ") +
           QString::number(exemple);
}

QString messageCoefficient(const QString& matiere) {
    return QStringLiteral("Le coefficient de ") + matiere +
           QStringLiteral(" doit être un nombre entier compris entre 0 et 32767, par ex: 1");
}

QString messageCorrection(bool horizontale) {
    return (horizontale ? QStringLiteral("La correction horizontale")
                        : QStringLiteral("La correction verticale")) +
           QStringLiteral(" doit être un nombre de millimètres, par ex: 0 ou -1.5");
}

} // namespace ovane
