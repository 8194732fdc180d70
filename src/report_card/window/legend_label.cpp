#include "report_card/window/legend_label.h"

#include "platform/forms/twips.h"

#include <QPainter>
#include <QTextLayout>

namespace ovane {

LibelleLegende::LibelleLegende(QWidget* parent, const QString& name, const QString& caption,
                               float interligne)
    : forms::Label(parent, name, caption), interligne_(interligne) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LibelleLegende::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const QRect zone = contentsRect();
    QTextLayout mise(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    const qreal pas = forms::twipsToPixelsY(interligne_);
    qreal haut = 0;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(zone.width());
        ligne.setPosition(QPointF(0, haut));
        haut += pas;
    }
    mise.endLayout();
    QPainter peintre(this);
    peintre.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    peintre.setClipRect(zone);
    mise.draw(&peintre, zone.topLeft());
}

} // namespace ovane
