#pragma once

// The layout of a report card window on the grid of its client area: the ten subject blocks
// in a staircase from the upper left to the lower right, the general gauge with its scale and
// the legend at the left in the lower half, the header along the top, the general
// appreciation below it. Positions are set from tables of offsets and fractions of the grid;
// sizes and fonts stay those the controls were made with, except where the grid brings two
// neighbours closer than their design sizes: then the first ends where the next begins.
//
// The layout runs as a forms::LayoutPass over the window: a control of the window that it
// gives no place is a layout fault. The overlaps the design means (a marker on its gauge, an
// age on the last line of its legend...) are declared with forms::mayOverlap.

#include "report_card/window/card_controls.h"

#include <cstdint>

namespace ovane {

namespace forms {
class Form;
}

// What the layout shows as the settings give it.
struct CardLayoutOptions {
    bool outOf10 = false; // the scale texts read half and the levels stand twice as high
    bool hideMaximum = false;
    bool hideMinimum = false;
    bool hideAverage = false;
    int16_t minimumLevel = 0;
    int16_t averageLevel = 0;
};

// Places every control of `card` (its `controls`), sets its scale texts and shows or hides
// its reference markers and their legends.
void layOutCard(forms::Form& card, const CardControls& controls, const CardLayoutOptions& options);

} // namespace ovane
