#include "formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ovane::formats {

namespace {

// The decimal text of |value| rounded half to even at `digits` decimals, judged on its 15
// significant digits: "12.2" for 12.25 and one decimal. `value` is finite.
std::string roundedText(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf = "d.dddddddddddddde[+-]XX"
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa.push_back(*p);
    const int exponent = std::atoi(p + 1);
    // value = 0.mantissa x 10^(exponent + 1); the digits before the mark are exponent + 1.
    const int intDigits = exponent + 1;
    const int keep = intDigits + digits; // significant digits kept
    std::string kept;                    // the kept digits, as a whole number of 10^-digits
    if (keep <= 0) {
        kept = "0";
        // Everything is dropped; a half or more (keep == 0) rounds to one unit except exact
        // halves, which go to the even 0.
        if (keep == 0) {
            const char first = mantissa[0];
            bool rest = mantissa.find_first_not_of('0', 1) != std::string::npos;
            if (first > '5' || (first == '5' && rest))
                kept = "1";
        }
    } else if (keep >= static_cast<int>(mantissa.size())) {
        kept = mantissa + std::string(keep - mantissa.size(), '0');
    } else {
        kept = mantissa.substr(0, keep);
        const char first = mantissa[keep];
        const bool rest = mantissa.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool lastOdd = (kept.back() - '0') % 2 == 1;
        if (first > '5' || (first == '5' && (rest || lastOdd))) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[i];
        }
    }
    // Place the mark `digits` from the right.
    if (static_cast<int>(kept.size()) <= digits)
        kept.insert(kept.begin(), digits + 1 - kept.size(), '0');
    std::string text = kept.substr(0, kept.size() - digits);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    if (digits > 0)
        text += '.' + kept.substr(kept.size() - digits);
    return text;
}

bool isZeroText(const std::string& text) {
    return text.find_first_not_of("0.") == std::string::npos;
}

// %.{precision}G without trailing zeros, "E" exponent as the old platform wrote it.
QString shortest(double value, int precision) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", precision, value);
    return QString::fromLatin1(buf);
}

} // namespace

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatSqlDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{1,4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const QString yearText = match.captured(3);
    int year = yearText.toInt();
    if (yearText.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 100)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatNumber(double value) {
    return shortest(value, 15);
}

QString formatSingle(float value) {
    return shortest(static_cast<double>(value), 7);
}

std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString formatOneDecimal(double value) {
    if (!std::isfinite(value))
        return formatNumber(value);
    const std::string text = roundedText(value, 1);
    const bool negative = value < 0 && !isZeroText(text);
    return QString::fromLatin1((negative ? "-" : "") + text);
}

double roundHalfEven(double value, int digits) {
    if (!std::isfinite(value) || digits < 0)
        return value;
    const double r = std::strtod(roundedText(value, digits).c_str(), nullptr);
    return value < 0 ? -r : r;
}

std::optional<int16_t> toInt16(double value) {
    if (!std::isfinite(value) || value < -40000.0 || value > 40000.0)
        return std::nullopt;
    const double r = roundHalfEven(value, 0);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int16_t> toInt16(const QString& text) {
    const auto v = parseNumber(text);
    if (!v)
        return std::nullopt;
    return toInt16(*v);
}

} // namespace ovane::formats
