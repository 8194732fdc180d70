#pragma once

#include <QList>
#include <QPair>
#include <QWidget>
#include <initializer_list>

namespace ovane::forms {
class LayoutPass;
}

namespace ovane {

// Gives a fixed-size dialog the client area of a window of `width` x `height` twips with
// a fixed dialog frame and a title bar (the frame itself is the window manager's).
void setDialogSize(QWidget* window, float width, float height);
// The same for a window without border or title bar: the whole size is client area.
void setFramelessSize(QWidget* window, float width, float height);
// Centres a window on its screen's available area.
void centreOnScreen(QWidget* window);
// Centres a window on its owner (the active window), or on the screen without one.
void centreOnOwner(QWidget* window);
// A control's place in twips, as the window's design gives it.
struct TwipsPlace {
    QWidget* control;
    float left, top, width, height;
};
// Puts each control at its place, each one counted as placed by `pass`.
void placeInTwips(forms::LayoutPass& pass, std::initializer_list<TwipsPlace> places);
// Lays out rows of a label and its box in `window`, each counted as placed by `pass`: labels
// from the left margin, every box just after the widest label and as wide as the window
// leaves; rows `step` twips apart from `top`.
void placeRows(forms::LayoutPass& pass, QWidget* window,
               const QList<QPair<QWidget*, QWidget*>>& rows, float top, float step);
// Puts labels in bold.
void makeBold(QWidget* label);
// The help line at the foot of a login window: red, in italics.
void makeHelpLine(QWidget* label);

} // namespace ovane
