#pragma once

#include "platform/forms/controls.h"

namespace ovane {

// A caption of the report card's legend whose lines stand a fixed pitch apart, as the
// window's design font set them, whatever the font in use: the age label placed on the
// legend's last line (it ends in "pour un enfant de") then stands on that line.
class LegendLabel : public forms::Label {
    Q_OBJECT
public:
    // `lineSpacing`: from the top of one line to the top of the next, in twips.
    LegendLabel(QWidget* parent, const QString& name, const QString& caption, float lineSpacing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float lineSpacing_;
};

} // namespace ovane
