#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// The program's one module of date and number conversions, in the formats it works in:
// dates "dd/MM/yyyy" (day first), numbers with "." as the decimal mark. Every text the
// program writes or reads as a date or a number goes through here.
namespace ovane::formats {

// "dd/MM/yyyy"; the empty text for a null date.
QString formatDate(const QDate& date);

// A date as an SQL text writes it between "#" signs: month, "/", day, "/", year, without
// leading zeros (5 March 2000 -> "3/5/2000"). The "#" signs are the caller's.
QString formatSqlDate(const QDate& date);

// A date typed or stored day first: "d/m/y" with "/" (also "-", "." or blanks) between the
// three parts, surrounding blanks ignored. Years of one or two digits read as the old
// platform read them: 0-29 are 2000-2029, 30-99 are 1930-1999; three or four digits are
// taken as they stand (100 to 9999). Not a date: an impossible day ("31/02/2000"), a text
// that is not three numbers ("abc", "", "1/2"), a time of day after the date.
std::optional<QDate> parseDate(const QString& text);

// The shortest text of a number, "." as the decimal mark, up to 15 significant digits, no
// leading blank: 12.5 -> "12.5", 3 -> "3", -0.25 -> "-0.25", 0.5 -> "0.5".
QString formatNumber(double value);

// The same for a 32-bit float (7 significant digits): 7200.f -> "7200", 0.1f -> "0.1".
QString formatSingle(float value);

// A number in text: optional sign, digits, "." decimal mark, optional exponent ("1E3");
// "," is accepted as the decimal mark too, so that "12,5" typed by a teacher is 12.5 (a text
// holding both "." and "," is refused). Surrounding blanks ignored. Not a number: "", "abc",
// "12.5.3", "1,2.3", infinities and NaN.
std::optional<double> parseNumber(const QString& text);

// The "###0.0" format of averages: at least one digit before the mark, exactly one after, a
// half rounded away from zero, as a teacher rounds by hand: 12.25 -> "12.3", 12.35 -> "12.4",
// -0.05 -> "-0.1", 0 -> "0.0". The half is judged on the number's decimal value: for a double
// its 15 significant digits, so that 12.35 (12.3499... in binary) is a half; for a float the
// shortest decimal text that reads back as that float, so that 12.45f is a half too.
QString formatOneDecimal(double value);
QString formatOneDecimal(float value);

// `value` rounded to `digits` decimals (0 or more), a half going to the even neighbour, as the
// program rounds a number it stores or places (CInt, gauges, layout, zoom): 2.5 -> 2, 3.5 ->
// 4. The half is judged on the number's decimal text (15 significant digits), so 2.675 is a
// half.
double roundHalfEven(double value, int digits);

// A whole 16-bit number as the old CInt made it: rounded half to even, then refused (nullopt)
// when outside -32768..32767 or not a number.
std::optional<int16_t> toInt16(double value);
std::optional<int16_t> toInt16(const QString& text);

} // namespace ovane::formats
