/*
 * Shrinks a label's font in quarter-point steps until its text fits the label's contents width, or
 * the size falls to 1 or less.
 */
#include "records/common/label_fit.h"

#include "platform/forms/twips.h"

#include <QLabel>

namespace ovane {

void fitFontToText(QLabel* label) {
    // A label with no width yet is left as it is.
    if (!label || label->width() <= 0)
        return;
    float size = forms::fontSize(label);
    while (size > 1.f &&
           label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) {
        size -= 0.25f;
        forms::setFontSize(label, size);
    }
}

} // namespace ovane
