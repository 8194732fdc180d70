/*
 * Checks the texts typed in the options dialog. Each reader returns the value to keep, or
 * std::nullopt when the text is refused, and each refusal has its French message built here.
 */
#include "options/dialog/options_checks.h"

#include "shell/core/formats.h"

#include <QDate>
#include <cfloat>
#include <cmath>

namespace ovane {

const QString kMsgBound = QStringLiteral("La date doit être au format JJ/MM, par ex: 01/01");

namespace {
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

bool isTrimesterBound(const QString& text) {
    if (text.size() != 5 || text[2] != u'/')
        return false;
    for (int i : {0, 1, 3, 4})
        if (!isDigit(text[i]))
            return false;
    // The digit checks let toInt read both fields. 1999 has no leap day, so "29/02" and "31/04"
    // both give an invalid QDate and are refused.
    return QDate(1999, text.mid(3, 2).toInt(), text.left(2).toInt()).isValid();
}

std::optional<float> readZoom(const QString& text) {
    const std::optional<double> v = formats::parseNumber(text);
    if (!v)
        return std::nullopt;
    // Only the range is tested on the rounded value. The returned zoom keeps its decimals, so
    // "100.4" is accepted and kept as 100.4.
    const double whole = formats::roundHalfEven(*v, 0);
    if (whole < 1 || whole > 32767)
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int16_t> readWholeOption(const QString& text, int16_t minimum) {
    const std::optional<int16_t> v = formats::toInt16(text);
    // The upper limit 32767 is that of int16_t. Only the lower one is tested here.
    if (!v || *v < minimum)
        return std::nullopt;
    return v;
}

std::optional<float> readCorrection(const QString& text) {
    const std::optional<double> v = formats::parseNumber(text);
    // Refusing magnitudes beyond FLT_MAX keeps the narrowing cast to float finite.
    if (!v || std::abs(*v) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(*v);
}

QString zoomMessage() {
    return QStringLiteral("Le facteur de zoom doit être un nombre compris entre 1 et 32767, "
                          "par ex: 100");
}

QString lineLengthMessage(int example) {
    return QStringLiteral("Le nombre de caractères par ligne doit être un nombre entier "
                          "compris entre 2 et 32767, par ex: ") +
           QString::number(example);
}

QString coefficientMessage(const QString& subject) {
    return QStringLiteral("Le coefficient de ") + subject +
           QStringLiteral(" doit être un nombre entier compris entre 0 et 32767, par ex: 1");
}

QString correctionMessage(bool horizontal) {
    return (horizontal ? QStringLiteral("La correction horizontale")
                       : QStringLiteral("La correction verticale")) +
           QStringLiteral(" doit être un nombre de millimètres, par ex: 0 ou -1.5");
}

} // namespace ovane
