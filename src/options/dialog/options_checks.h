#pragma once

// The checks of the values typed in the options dialog. Each gives the value the session
// keeps, or nothing when the text is refused.

#include <QString>
#include <cstdint>
#include <optional>

namespace ovane {

// A trimester bound: two digits, "/", two digits, making a real day of 1999 ("29/02" is
// refused, 1999 having no 29 February).
bool isTrimesterBound(const QString& text);

// The print zoom in percent: a number whose nearest whole value (a half to the even
// neighbour) lies from 1 to 32767, as the printer takes it.
std::optional<float> readZoom(const QString& text);

// A whole 16-bit number from `minimum` to 32767 (decimals rounded, a half to the even
// neighbour): coefficients (minimum 0) and line lengths (minimum 2, the shortest line the
// print cuts).
std::optional<int16_t> readWholeOption(const QString& text, int16_t minimum);

// A print correction in millimetres: any number that a 32-bit float holds.
std::optional<float> readCorrection(const QString& text);

// The messages of the refusals.
extern const QString kMsgBound;
QString zoomMessage();
QString lineLengthMessage(int example);
QString coefficientMessage(const QString& subject);
QString correctionMessage(bool horizontal);

} // namespace ovane
