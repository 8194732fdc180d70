#pragma once

// Where a window of its own goes on the screen. Its placement in twips is its outer frame;
// the window manager draws that frame around the client area, so the client gets the outer
// size less the frame's margins.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ovane::forms {

struct WindowPlacement {
    QPoint frameTopLeft; // where the frame's top-left corner goes
    QSize clientSize;    // the client area inside the frame
};

// The placement giving the outer rectangle `outer` (pixels) to a window whose frame has the
// margins `frame`, kept inside `available` (the screen less its panels): a rectangle larger
// than the screen is cut to it, one that sticks out is moved in. An empty `available` sets
// no limit.
WindowPlacement placeOnScreen(const QRect& outer, const QMargins& frame, const QRect& available);

} // namespace ovane::forms
