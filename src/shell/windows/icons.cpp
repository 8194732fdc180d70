/*
 * Draws the toolbar images and the program icon in code with QPainter, so no image files are
 * needed. Each picture is a painting function run by drawn onto a fresh transparent 32-pixel
 * square. drawSheet and drawLines are shared pieces that the new, copy, paste and print pictures
 * reuse. toolbarIcon finds the painting for a key by a linear search of kToolbarIcons and draws it
 * anew on every call; an unknown key gives an empty QIcon.
 */
#include "shell/windows/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ovane {

namespace {

// The paintings use fixed pixel coordinates inside 0 to 32, so they only fit this size.
constexpr int kSize = 32;

using Painting = void (*)(QPainter&);

// A transparent icon of kSize pixels square, drawn by `paint` with antialiasing.
QPixmap drawn(Painting paint) {
    QPixmap pixmap(kSize, kSize);
    // Without the fill a new QPixmap's contents are undefined, and would show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // Ends the painter before the return, since the returned pixmap is built before p's destructor
    // would end it.
    p.end();
    return pixmap;
}

// A sheet of paper with a folded corner.
void drawSheet(QPainter& p, const QRectF& r) {
    QPainterPath path;
    // The cut corner is 30% of the width: for paintNew's 18-wide sheet, the top edge stops at x
    // 19.6 and the right edge starts at y 8.4.
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    // These two lines draw the fold's crease, over the white fill of the path.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void drawLines(QPainter& p, const QRectF& r, int count) {
    p.setPen(QPen(QColor(90, 120, 200), 1.2));
    for (int i = 0; i < count; ++i) {
        // Rules sit at 40%, 55%, 70%... of the height. For paintPrint's rectangle (top 17, height
        // 12) they fall at y 21.8, 23.6 and 25.4, inside the white sheet from y 19 to 29.
        const qreal y = r.top() + r.height() * (0.4 + 0.15 * i);
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    }
}

void paintNew(QPainter& p) {
    drawSheet(p, QRectF(7, 3, 18, 26));
    // a small star: something new
    p.setPen(QPen(QColor(230, 160, 0), 2));
    p.drawLine(QPointF(6, 6), QPointF(12, 12));
    p.drawLine(QPointF(12, 6), QPointF(6, 12));
    p.drawLine(QPointF(9, 4), QPointF(9, 14));
}

void paintSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 30, 80), 1.5));
    p.setBrush(QColor(50, 80, 170));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(50, 80, 170));
    p.drawRect(QRectF(18, 6, 3, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 17, 16, 11));
}

void paintPrint(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));
    drawLines(p, QRectF(8, 17, 16, 12), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 170, 0));
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
}

void paintCut(QPainter& p) {
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(QPointF(10, 3), QPointF(19, 20));
    p.drawLine(QPointF(22, 3), QPointF(13, 20));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 24), 4, 4);
    p.drawEllipse(QPointF(22, 24), 4, 4);
}

void paintCopy(QPainter& p) {
    drawSheet(p, QRectF(3, 3, 16, 20));
    drawLines(p, QRectF(3, 3, 16, 20), 3);
    drawSheet(p, QRectF(12, 9, 16, 20));
    drawLines(p, QRectF(12, 9, 16, 20), 3);
}

void paintPaste(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 20), 1.5));
    p.setBrush(QColor(190, 140, 70));
    p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
    p.setBrush(QColor(160, 160, 160));
    p.drawRoundedRect(QRectF(9, 2, 10, 6), 1.5, 1.5);
    drawSheet(p, QRectF(13, 11, 15, 18));
    drawLines(p, QRectF(13, 11, 15, 18), 3);
}

void paintProgram(QPainter& p) {
    // ten small gauges on a report card
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(255, 255, 240));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 3, 3);
    // Each bar stands on y 27: bar 1 is at x 10, 20 high, from y 7 to 27; even bars are red, odd
    // bars blue.
    const int heights[] = {14, 20, 10, 17, 22};
    for (int i = 0; i < 5; ++i) {
        const qreal x = 5 + i * 5;
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? QColor(0, 0, 255) : QColor(255, 0, 0));
        p.drawRect(QRectF(x, 27 - heights[i], 3.5, heights[i]));
    }
}

// The toolbar's icons by their button's key.
struct ToolbarIcon {
    const char* key;
    Painting paint;
};
const ToolbarIcon kToolbarIcons[] = {
    {"New", paintNew}, {"Save", paintSave}, {"Print", paintPrint},
    {"Cut", paintCut}, {"Copy", paintCopy}, {"Paste", paintPaste},
};

} // namespace

QIcon toolbarIcon(const QString& key) {
    for (const ToolbarIcon& icon : kToolbarIcons) {
        // The key must match exactly, case included.
        if (key == QLatin1String(icon.key))
            return QIcon(drawn(icon.paint));
    }
    return QIcon();
}

QIcon programIcon() {
    return QIcon(drawn(paintProgram));
}

} // namespace ovane
