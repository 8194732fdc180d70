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
struct PlaceControle {
    QString nom;
    int index = -1;
    QRectF rect;
    float police = 0;
};

// The whole layout for one size: the hundredths of the client area, the tab control and
// the three buttons (in the client area), then the controls of the page in front (relative
// to the tab control's top-left corner) and, for page 1, the line.
struct DispositionOptions {
    int16_t cw = 0;
    int16_t ch = 0;
    QRectF onglets;
    PlaceControle ok, annuler, appliquer;
    std::vector<PlaceControle> page;
    bool aLigne = false;
    QLineF ligne1;

    // The place of control `nom` (index `index`) on the page, or null.
    const PlaceControle* trouver(const QString& nom, int index = -1) const;
};

// The layout of a window of outer size `largeur` x `hauteur` twips whose client area is
// `largeurClient` x `hauteurClient`, with page `page` in front (0 to 3; any other index
// lays out the tab control and the buttons only).
DispositionOptions calculerDisposition(float largeur, float hauteur, float largeurClient,
                                       float hauteurClient, int page);

} // namespace ovane
