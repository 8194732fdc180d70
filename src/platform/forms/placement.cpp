/*
 * Shrinks the outer rectangle to fit the available area, then moves it inside that area. The
 * client size is what remains inside the frame, and it never goes below zero.
 */
#include "platform/forms/placement.h"

#include <algorithm>

namespace ovane::forms {

WindowPlacement placeOnScreen(const QRect& outer, const QMargins& frame, const QRect& available) {
    QRect r = outer;
    if (!available.isEmpty()) {
        r.setWidth(std::min(r.width(), available.width()));
        r.setHeight(std::min(r.height(), available.height()));
        // With available x from 0 to 1919 and width 400 at left 1700, the left edge is clamped to
        // 1919-400+1 = 1520.
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    }
    const QSize client(std::max(0, r.width() - frame.left() - frame.right()),
                       std::max(0, r.height() - frame.top() - frame.bottom()));
    return {r.topLeft(), client};
}

} // namespace ovane::forms
