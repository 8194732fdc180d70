#include "formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ovane::formats {

namespace {

// How a half is rounded.
enum class Half { ToEven, AwayFromZero };

// A finite number's decimal value as its significant digits and the exponent of the first
// one: 12.35 -> {"1235", 1}.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Reads the digits of a text in C's scientific form, "d.ddde[+-]XX".
Decimal fromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    d.exponent = *p ? std::atoi(p + 1) : 0;
    return d;
}

// |value| with 15 significant digits, as a Double is shown: the noise of binary arithmetic
// in the last bits goes, so (12.3 + 12.4) / 2 is the half 12.35.
Decimal decimalOf(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    return fromScientific(buf);
}

// |value| as the shortest decimal text that reads back as the same float: 12.45f, held as
// 12.4499998..., is 12.45.
Decimal decimalOf(float value) {
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *end.ptr = '\0';
    return fromScientific(buf);
}

// The decimal text of the number `d` rounded at `digits` decimals: "12.3" for 12.25, one
// decimal and a half away from zero.
std::string roundedText(const Decimal& d, int digits, Half half) {
    const std::string& mantissa = d.digits;
    // The digits before the mark are exponent + 1.
    const int keep = d.exponent + 1 + digits; // significant digits kept
    std::string kept;                         // the kept digits, as a whole number of 10^-digits
    if (keep < 0) {
        kept = "0";
    } else {
        kept = keep == 0 ? "0" : mantissa.substr(0, std::min<size_t>(keep, mantissa.size()));
        kept.append(std::max<int>(0, keep - static_cast<int>(mantissa.size())), '0');
        const size_t dropped = static_cast<size_t>(keep);
        const char first = dropped < mantissa.size() ? mantissa[dropped] : '0';
        const bool rest = dropped + 1 < mantissa.size() &&
                          mantissa.find_first_not_of('0', dropped + 1) != std::string::npos;
        const bool lastOdd = (kept.back() - '0') % 2 == 1;
        const bool exactHalf = first == '5' && !rest;
        const bool up = first > '5' || (first == '5' && rest) ||
                        (exactHalf && (half == Half::AwayFromZero || lastOdd));
        if (up) {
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

namespace {

template <class Number> QString oneDecimal(Number value) {
    if (!std::isfinite(value))
        return formatNumber(value);
    const std::string text = roundedText(decimalOf(value), 1, Half::AwayFromZero);
    const bool negative = value < 0 && !isZeroText(text);
    return QString::fromLatin1((negative ? "-" : "") + text);
}

} // namespace

QString formatOneDecimal(double value) {
    return oneDecimal(value);
}

QString formatOneDecimal(float value) {
    return oneDecimal(value);
}

double roundHalfEven(double value, int digits) {
    if (!std::isfinite(value) || digits < 0)
        return value;
    const double r =
        std::strtod(roundedText(decimalOf(value), digits, Half::ToEven).c_str(), nullptr);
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
