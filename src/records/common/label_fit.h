#pragma once

class QLabel;

namespace ovane {

// Lowers a label's font size until its text fits its width (our fonts run wider than the
// ones the layout factors were drawn for).
void fitFontToText(QLabel* label);

} // namespace ovane
