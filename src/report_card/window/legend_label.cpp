/*
 * Draws a word-wrapped label whose lines stand a fixed pitch apart instead of at the font's own
 * line height. The constructor stores the pitch in twips, and paintEvent lays the text out and
 * draws it itself.
 */
#include "report_card/window/legend_label.h"

#include "platform/forms/twips.h"

#include <QPainter>
#include <QTextLayout>

namespace ovane {

LegendLabel::LegendLabel(QWidget* parent, const QString& name, const QString& caption,
                         float lineSpacing)
    : forms::Label(parent, name, caption), lineSpacing_(lineSpacing) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LegendLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const QRect area = contentsRect();
    QTextLayout textLayout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    textLayout.setTextOption(option);
    // The pitch is converted at each paint. At 96 dots per inch, 240 twips (1440 per inch) give 16
    // pixels.
    const qreal pitch = forms::twipsToPixelsY(lineSpacing_);
    qreal top = 0;
    textLayout.beginLayout();
    // Each line takes the full contents width and sits at a multiple of the pitch, whatever the
    // font's height. With a 16-pixel pitch, the third line's top is 32.
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, top));
        top += pitch;
    }
    textLayout.endLayout();
    QPainter painter(this);
    // The disabled palette group greys the text when the label is disabled.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // Line positions are relative to the contents rectangle's corner. Clipping keeps lines past
    // its bottom from painting over the frame.
    painter.setClipRect(area);
    textLayout.draw(&painter, area.topLeft());
}

} // namespace ovane
