#pragma once

// The proportional layout of the options dialog, computed apart from the widgets so that
// it can be checked for any window and client size.

#include <QLineF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

namespace ovane {

// One control's place: its name (and index in its control array, -1 for none), its
// rectangle in twips and the font size it gets (0: it keeps its font).
struct ControlPlace {
    QString name;
    int index = -1;
    QRectF rect;
    float fontSize = 0;
};

// The whole layout for one size: the hundredths of the client area, the tab control and
// the three buttons (in the client area), then the controls of the page in front (relative
// to the tab control's top-left corner) and, for page 1, the line.
struct OptionsLayout {
    int16_t cw = 0;
    int16_t ch = 0;
    QRectF tabs;
    ControlPlace ok, cancel, apply;
    std::vector<ControlPlace> page;
    bool hasLine = false;
    QLineF line1;

    // The place of control `name` (index `index`) on the page, or null.
    const ControlPlace* find(const QString& name, int index = -1) const;
};

// The layout of a window of outer size `width` x `height` twips whose client area is
// `clientWidth` x `clientHeight`, with page `page` in front (0 to 3; any other index
// lays out the tab control and the buttons only).
OptionsLayout optionsLayout(float width, float height, float clientWidth, float clientHeight,
                            int page);

} // namespace ovane
