#pragma once

class QWidget;

namespace ovane::forms {
class LayoutPass;
}

namespace ovane {

// One control of a window's proportional layout (its Form_Resize): counted as placed by the
// window's pass, moved and sized in twips, and its font scaled with its width, `points` at its
// design width (size = width × points / designWidth).
void placeScaled(forms::LayoutPass& pass, QWidget* control, float left, float top, float width,
                 float height, float designWidth, float points = 8);

} // namespace ovane
