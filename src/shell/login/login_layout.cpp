/*
 * Sizing, centring and placement helpers shared by the login windows. Each takes design values in
 * twips and converts them to pixels through the forms twips functions. setDialogSize subtracts the
 * frame and caption, so the design's outer size becomes the fixed client size. placeInTwips and
 * placeRows register each control with the caller's LayoutPass before setting its geometry.
 */
#include "shell/login/login_layout.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <algorithm>

namespace ovane {

namespace {
// A fixed dialog frame of three pixels each side and a caption of eighteen, in twips.
constexpr float kFrameWidth = 90;
constexpr float kFrameHeight = 360;
} // namespace

void setFramelessSize(QWidget* window, float width, float height) {
    window->setFixedSize(forms::twipsToPixelsX(width), forms::twipsToPixelsY(height));
}

void setDialogSize(QWidget* window, float width, float height) {
    // For example, frmPassword's 6495 x 2235 design becomes a 6405 x 1875 twip client area.
    setFramelessSize(window, width - kFrameWidth, height - kFrameHeight);
}

void centreOnScreen(QWidget* window) {
    forms::centreOn(window, nullptr);
}

void centreOnOwner(QWidget* window) {
    QWidget* owner = QApplication::activeWindow();
    // When the window being centred is itself the active one, it is centred on the screen rather
    // than on itself.
    forms::centreOn(window, owner == window ? nullptr : owner);
}

void placeInTwips(forms::LayoutPass& pass, std::initializer_list<TwipsPlace> places) {
    for (const auto& [control, left, top, width, height] : places) {
        // A null control is still registered with the pass; only its geometry is skipped.
        pass.place(control);
        if (control)
            forms::setTwips(control, left, top, width, height);
    }
}

void placeRows(forms::LayoutPass& pass, QWidget* window,
               const QList<QPair<QWidget*, QWidget*>>& rows, float top, float step) {
    const int margin = forms::twipsToPixelsX(240);
    int labelWidth = 0;
    for (const auto& [label, box] : rows)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    const int boxLeft = margin + labelWidth + forms::twipsToPixelsX(120);
    // The box keeps at least 1200 twips of width even when the labels leave less room.
    const int boxWidth = std::max(forms::twipsToPixelsX(1200), window->width() - boxLeft - margin);
    const int boxHeight = forms::twipsToPixelsY(315);
    for (int i = 0; i < rows.size(); ++i) {
        pass.place(rows[i].first);
        pass.place(rows[i].second);
        // Row i sits top + step * i twips down; with frmPassword's 240 and 480, the two rows are
        // at 240 and 720.
        const int y = forms::twipsToPixelsY(top + step * i);
        rows[i].second->setGeometry(boxLeft, y, boxWidth, boxHeight);
        rows[i].first->setGeometry(margin, y, labelWidth, boxHeight);
    }
}

void makeBold(QWidget* label) {
    forms::setFontBold(label, true);
}

void makeHelpLine(QWidget* label) {
    forms::setForeColor(label, 0xFF0000);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
}

} // namespace ovane
