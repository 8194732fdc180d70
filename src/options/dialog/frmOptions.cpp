/*
 * The options dialog: its four tabs of controls are built in the constructor, filled from the
 * stored settings in Form_Load, and written back tab by tab through saveTab. Apply checks and
 * saves only the tab shown, while OK, and Yes on a close from the window's menu, check the
 * trimester, misc and coefficient tabs before saving all four; both then refresh the report cards.
 * The mark scale in session().NotesSur10 changes live as the "Notes sur 10" box loses the focus
 * and is put back from the stored setting whenever the dialog closes without saving. Form_Resize
 * places the tab control, the buttons and the shown page's controls from optionsLayout.
 */
#include "options/dialog/frmOptions.h"

#include "options/dialog/options_checks.h"
#include "options/dialog/options_layout.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/report_card_refresh.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace ovane {

namespace {

// Subject i's name, which is also the key of its coefficient (i = 1 to 10).
QString subjectName(size_t i) {
    // Callers pass 1 to 10, so i − 1 indexes kCoefficients from 0.
    return kCoefficients[i - 1].key.toString();
}

constexpr int32_t kDarkBlue = 0xC00000;
constexpr int32_t kOrange = 0x0080FF;
constexpr int32_t kGreen = 0x00C000;
constexpr int32_t kLightGrey = 0xE0E0E0;
constexpr int32_t kGrey = 0xC0C0C0;
constexpr int32_t kBlue = 0xFF0000;

// The design font, MS Sans Serif, or the nearest in width where it is missing.
void useDesignFont(QWidget* w) {
    QFont f = w->font();
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")});
    w->setFont(f);
}

// A colour or background of −1 keeps the control's default; any other value is applied.
forms::Label* makeLabel(QWidget* parent, const QString& name, const QString& text,
                        int32_t color = -1, int32_t background = -1) {
    auto* l = new forms::Label(parent, name, text);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (color >= 0)
        forms::setForeColor(l, color);
    if (background >= 0)
        forms::setBackColor(l, background);
    return l;
}

// Only a value of 1 counts as ticked; any other counts as not ticked.
bool isTicked(const forms::CheckBox* box) {
    return box->Value() == 1;
}

} // namespace

// Every control is made before the events are wired, since Slider1, ChkFormatNote and the buttons
// are only assigned by the create functions.
frmOptions::frmOptions() : Form(QStringLiteral("frmOptions"), forms::FormKind::Window) {
    setCaption(QStringLiteral("Options"));
    useDesignFont(this);
    setFrame({.maxButton = false});

    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideNone);
    SSTab1->setDocumentMode(false);
    const QString captions[4] = {QStringLiteral("Balises d'acquisition"), QStringLiteral("Divers"),
                                 QStringLiteral("Coefficients"), QStringLiteral("Trimestres")};
    for (int i = 0; i < 4; ++i) {
        QWidget* page = SSTab1->addPage(captions[i]);
        page->setObjectName(QStringLiteral("page %1").arg(i)); // how layout faults name it
        pages[static_cast<size_t>(i)] = page;
    }
    createLevelsPage(pages[0]);
    createMiscPage(pages[1]);
    createCoefficientsPage(pages[2]);
    createTrimestersPage(pages[3]);
    createButtons();
    SSTab1->setCurrentIndex(CoefficientsTab);

    onClick<&frmOptions::SSTab1_Click>(SSTab1);
    onScroll<&frmOptions::Slider1_Scroll>(Slider1);
    onScroll<&frmOptions::Slider2_Scroll>(Slider2);
    onLostFocus<&frmOptions::ChkFormatNote_LostFocus>(ChkFormatNote);
    onClick<&frmOptions::CmdOk_Click>(cmdOK);
    onClick<&frmOptions::CmdCancel_Click>(cmdCancel);
    onClick<&frmOptions::cmdApply_Click>(cmdApply);
}

frmOptions::~frmOptions() = default;

void frmOptions::createLevelsPage(QWidget* page) {
    auto makeSlider = [page](const QString& name) {
        // A level is shown as |value − maximum| (see showLevel), so on the 0 to 20 scale the top
        // of the track is level 20.
        auto* s = new forms::Slider(page, name, Qt::Vertical);
        // The value counts from the top of the track; the arrow keys follow the thumb.
        s->setInvertedAppearance(true);
        s->setInvertedControls(true);
        s->setTickPosition(QSlider::TicksBothSides);
        s->setMinimum(0);
        return s;
    };
    auto level = [page](const QString& name, int32_t color) {
        // Locked, and two characters at most, since a level never exceeds 20.
        auto* t = new forms::TextBox(page, name);
        t->setLocked(true);
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(2);
        useDesignFont(t);
        forms::setFontBold(t, true);
        forms::setFontSize(t, 9.75f);
        forms::setForeColor(t, color);
        return t;
    };
    Slider1 = makeSlider(QStringLiteral("Slider1"));
    TxtMoy = level(QStringLiteral("TxtMoy"), kDarkBlue);
    Slider2 = makeSlider(QStringLiteral("Slider2"));
    TxtMin = level(QStringLiteral("TxtMin"), kOrange);
    Label1 = makeLabel(page, QStringLiteral("Label1"),
                       QStringLiteral("Capacité moyenne d'acquisition"), kDarkBlue, kLightGrey);
    Label2 = makeLabel(page, QStringLiteral("Label2"),
                       QStringLiteral("Minimum d'acquisition acceptable"), kOrange, kLightGrey);
    for (forms::Label* l : {Label1, Label2})
        l->setAlignment(Qt::AlignCenter);
}

void frmOptions::createMiscPage(QWidget* page) {
    auto makeBox = [page](const QString& name) { return new forms::TextBox(page, name); };
    auto makeCheckBox = [page](const QString& name) { return new forms::CheckBox(page, name); };
    LblMax = makeLabel(page, QStringLiteral("LblMax"),
                       QStringLiteral("Suppression de la moyenne maximale :"), kGreen, kLightGrey);
    ChkMax = makeCheckBox(QStringLiteral("ChkMax"));
    LblMin = makeLabel(page, QStringLiteral("LblMin"),
                       QStringLiteral("Suppression du minimum d'acquisition acceptable :"), kOrange,
                       kLightGrey);
    ChkMin = makeCheckBox(QStringLiteral("ChkMin"));
    LblMoy = makeLabel(page, QStringLiteral("LblMoy"),
                       QStringLiteral("Suppression de la capacité moyenne d'acquisition :"),
                       kDarkBlue, kLightGrey);
    ChkMoy = makeCheckBox(QStringLiteral("ChkMoy"));
    Line1 = new forms::Line(page, QStringLiteral("Line1"));
    LblNbCar = makeLabel(page, QStringLiteral("LblNbCar"),
                         QStringLiteral("Nombre de caractères par ligne dans les appréciations :"));
    TxtNbCar = makeBox(QStringLiteral("TxtNbCar"));
    LblNbCarG =
        makeLabel(page, QStringLiteral("LblNbCarG"),
                  QStringLiteral("Nombre de caractères par ligne dans l'appréciation générale :"));
    TxtNbCarG = makeBox(QStringLiteral("TxtNbCarG"));
    LblH = makeLabel(page, QStringLiteral("LblH"), QStringLiteral("Correction horizontale :"));
    TxtH = makeBox(QStringLiteral("TxtH"));
    LblV = makeLabel(page, QStringLiteral("LblV"), QStringLiteral("Correction verticale :"));
    TxtV = makeBox(QStringLiteral("TxtV"));
    Label3 = makeLabel(page, QStringLiteral("Label3"),
                       QStringLiteral("Facteur de zoom imprimante :"), -1, kGrey);
    TxtZoom = makeBox(QStringLiteral("TxtZoom"));
    // The tab order runs through the misc page's boxes from top to bottom.
    setTabOrder(ChkMax, ChkMin);
    setTabOrder(ChkMin, ChkMoy);
    setTabOrder(ChkMoy, TxtNbCar);
    setTabOrder(TxtNbCar, TxtNbCarG);
    setTabOrder(TxtNbCarG, TxtH);
    setTabOrder(TxtH, TxtV);
    setTabOrder(TxtV, TxtZoom);
}

void frmOptions::createCoefficientsPage(QWidget* page) {
    // Slot 0 of both arrays stays unused. The controls share one name each and are told apart by
    // control index i, which is how Form_Resize finds them by name and index.
    for (int i = 1; i <= 10; ++i) {
        CoefMat[static_cast<size_t>(i)] =
            makeLabel(page, QStringLiteral("CoefMat"), subjectName(static_cast<size_t>(i)));
        forms::setControlIndex(CoefMat[static_cast<size_t>(i)], i);
        auto* box = new forms::TextBox(page, QStringLiteral("ValCoefMat"));
        forms::setControlIndex(box, i);
        ValCoefMat[static_cast<size_t>(i)] = box;
        // The layout gives a subject's name a width that reaches under its box (made after
        // it, so drawn over it): the name, aligned left, ends before the box.
        forms::mayOverlap(CoefMat[static_cast<size_t>(i)], box);
    }
    ChkFormatNote =
        new forms::CheckBox(page, QStringLiteral("ChkFormatNote"), QStringLiteral("Notes sur 10"));
    forms::setForeColor(ChkFormatNote, kBlue);
}

void frmOptions::createTrimestersPage(QWidget* page) {
    const QString captions[4] = {QString(), QStringLiteral("1er trimestre :"),
                                 QStringLiteral("2ème trimestre :"),
                                 QStringLiteral("3ème trimestre :")};
    // Index 0 is unused. These controls take the trimester number in their names instead of a
    // control index.
    for (size_t k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        LblTrim[k] = makeLabel(page, QStringLiteral("LblTrim") + n, captions[k]);
        forms::setFontBold(LblTrim[k], true);
        LblDebut[k] = makeLabel(page, QStringLiteral("LblDebut") + n, QStringLiteral("Début :"));
        TxtDebut[k] = new forms::TextBox(page, QStringLiteral("TxtDebut") + n);
        LblFin[k] = makeLabel(page, QStringLiteral("LblFin") + n, QStringLiteral("Fin :"));
        TxtFin[k] = new forms::TextBox(page, QStringLiteral("TxtFin") + n);
    }
    LblEx1 = makeLabel(page, QStringLiteral("LblEx1"), QStringLiteral("Exemple : 01/09"));
    LblEx2 = makeLabel(page, QStringLiteral("LblEx2"), QStringLiteral("Exemple : 31/12"));
}

// No button is default or auto-default, so Enter in a box presses none of them.
void frmOptions::createButtons() {
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel =
        new forms::CommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Annuler"));
    cmdCancel->setCancelButton(true);
    cmdApply =
        new forms::CommandButton(this, QStringLiteral("cmdApply"), QStringLiteral("Appliquer"));
    for (forms::CommandButton* b : {cmdOK, cmdCancel, cmdApply}) {
        b->setDefaultButton(false);
        b->setAutoDefault(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Opening

void frmOptions::Form_Load() {
    // 1. Placement.
    restorePlacement(*this, kOptionsPlacement);

    // 2 and 3. The mark scale, then the sliders for it.
    session().NotesSur10 = readSetting(kFormatNote);
    // The scale is read first because setSlider reads it for the slider's range and its default
    // level.
    setSliders();

    // 4. The boxes and check boxes.
    TxtH->setText(readSettingText(kMargeL));
    TxtV->setText(readSettingText(kMargeH));
    TxtZoom->setText(readSettingText(kZoom));
    for (size_t i = 1; i <= 10; ++i)
        ValCoefMat[i]->setText(readSettingText(kCoefficients[i - 1]));
    // Set from the stored setting, not the session, so a scale changed and then dropped does not
    // show.
    ChkFormatNote->setValue(readSetting(kFormatNote) ? 1 : 0);
    ChkMax->setValue(readSetting(kJaugeMax) ? 1 : 0);
    ChkMin->setValue(readSetting(kJaugeMin) ? 1 : 0);
    ChkMoy->setValue(readSetting(kJaugeMoy) ? 1 : 0);
    TxtNbCar->setText(readSettingText(kNbreCarAprecs));
    TxtNbCarG->setText(readSettingText(kNbreCarAprecGrale));
    for (size_t k = 1; k <= 3; ++k) {
        TxtDebut[k]->setText(readSetting(kDebutTrim[k - 1]));
        TxtFin[k]->setText(readSetting(kDateFinTrim[k - 1]));
    }

    // Reopens on the coefficients tab; clearing closing_ lets a reloaded dialog react to the scale
    // box again.
    SSTab1->setCurrentIndex(CoefficientsTab);
    closing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Sliders and the mark scale

void frmOptions::setSliders() {
    // Each scroll handler runs by hand so the level box and tooltip show the stored level without
    // a scroll.
    setSlider(Slider1, kMoyenneAcq, kMoyenneAcqSur10);
    Slider1_Scroll();
    setSlider(Slider2, kMinAcq, kMinAcqSur10);
    Slider2_Scroll();
}

// Range 0 to 10 or 0 to 20, steps and ticks of 2 or 5. The stored level becomes a position as
// |stored − maximum|, clamped to the range; on the 0 to 20 scale a stored 12 gives position 8.
void frmOptions::setSlider(forms::Slider* slider, const Int16Setting& level,
                           int16_t defaultOutOf10) {
    const bool outOf10 = session().NotesSur10;
    const int maximum = outOf10 ? 10 : 20;
    slider->setMaximum(maximum);
    slider->setPageStep(outOf10 ? 2 : 5);
    slider->setSingleStep(1);
    slider->setTickInterval(outOf10 ? 2 : 5);
    const int stored = readSetting(level, outOf10 ? defaultOutOf10 : level.defaultValue);
    slider->setValue(std::clamp(std::abs(stored - maximum), 0, maximum));
}

void frmOptions::showLevel(forms::Slider* slider, forms::TextBox* box) {
    const int maximum = session().NotesSur10 ? 10 : 20;
    // Reverses setSlider: position 8 on the 0 to 20 scale shows 12.
    const QString level = QString::number(std::abs(slider->value() - maximum));
    box->setText(level);
    slider->setToolTip(level);
}

void frmOptions::Slider1_Scroll() {
    showLevel(Slider1, TxtMoy);
}

void frmOptions::Slider2_Scroll() {
    showLevel(Slider2, TxtMin);
}

void frmOptions::ChkFormatNote_LostFocus() {
    // The focus leaving as the dialog closes changes nothing: the scale is the stored one.
    if (closing_ || !isLoaded())
        return;
    // The sliders are reset from the levels stored for the new scale; the scale itself is only
    // written when the coefficients tab is saved.
    session().NotesSur10 = isTicked(ChkFormatNote);
    setSliders();
}

// Undoes any live change of the scale from the check box, taking back the stored value.
void frmOptions::restoreScale() {
    session().NotesSur10 = readSetting(kFormatNote);
}

// ---------------------------------------------------------------------------------------------
// Checks

bool frmOptions::refuse(forms::TextBox* box, int tab, const QString& message) {
    // Shows the message, empties the box, brings its tab forward and gives it the focus; it always
    // returns false so checks can return it directly.
    forms::MsgBox(message, forms::MsgButtons::OK, forms::MsgIcon::None);
    box->clear();
    SSTab1->setCurrentIndex(tab);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmOptions::checkTrimesters() {
    // The start boxes are checked before the end boxes, and only the first refused box is
    // reported.
    for (forms::TextBox* box :
         {TxtDebut[1], TxtDebut[2], TxtDebut[3], TxtFin[1], TxtFin[2], TxtFin[3]})
        if (!isTrimesterBound(box->text()))
            return refuse(box, TrimestersTab, kMsgBound);
    return true;
}

bool frmOptions::checkMisc() {
    // Each reader yields an empty optional on refusal, so its result serves as the test.
    if (!readZoom(TxtZoom->text()))
        return refuse(TxtZoom, MiscTab, zoomMessage());
    if (!readWholeOption(TxtNbCar->text(), 2))
        return refuse(TxtNbCar, MiscTab, lineLengthMessage(53));
    if (!readWholeOption(TxtNbCarG->text(), 2))
        return refuse(TxtNbCarG, MiscTab, lineLengthMessage(80));
    if (!readCorrection(TxtH->text()))
        return refuse(TxtH, MiscTab, correctionMessage(true));
    if (!readCorrection(TxtV->text()))
        return refuse(TxtV, MiscTab, correctionMessage(false));
    return true;
}

bool frmOptions::checkCoefficients() {
    for (size_t i = 1; i <= 10; ++i)
        if (!readWholeOption(ValCoefMat[i]->text(), 0))
            return refuse(ValCoefMat[i], CoefficientsTab, coefficientMessage(subjectName(i)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving

void frmOptions::saveLevels() {
    // The levels tab has no check; an entry that does not read as an int16 leaves the session
    // value as it was, while the text is stored as shown.
    Session& s = session();
    writeSettingText(kMoyenneAcq, TxtMoy->text());
    writeSettingText(kMinAcq, TxtMin->text());
    s.ValMoyenneAcq = formats::toInt16(TxtMoy->text()).value_or(s.ValMoyenneAcq);
    s.ValMinAcq = formats::toInt16(TxtMin->text()).value_or(s.ValMinAcq);
}

void frmOptions::saveMisc() {
    Session& s = session();
    // Text goes to the settings as typed, and the session takes the read value or keeps its own.
    // The corrections are only written to the settings.
    writeSettingText(kZoom, TxtZoom->text());
    s.ZoomImprimante = readZoom(TxtZoom->text()).value_or(s.ZoomImprimante);
    writeSetting(kJaugeMax, isTicked(ChkMax));
    writeSetting(kJaugeMin, isTicked(ChkMin));
    writeSetting(kJaugeMoy, isTicked(ChkMoy));
    s.MasqueJaugeMax = isTicked(ChkMax);
    s.MasqueJaugeMin = isTicked(ChkMin);
    s.MasqueJaugeMoy = isTicked(ChkMoy);
    writeSettingText(kNbreCarAprecs, TxtNbCar->text());
    writeSettingText(kNbreCarAprecGrale, TxtNbCarG->text());
    s.NbCarAprecs = readWholeOption(TxtNbCar->text(), 2).value_or(s.NbCarAprecs);
    s.NbCarAprecGrale = readWholeOption(TxtNbCarG->text(), 2).value_or(s.NbCarAprecGrale);
    writeSettingText(kMargeL, TxtH->text());
    writeSettingText(kMargeH, TxtV->text());
}

void frmOptions::saveCoefficients() {
    Session& s = session();
    for (size_t i = 1; i <= 10; ++i) {
        writeSettingText(kCoefficients[i - 1], ValCoefMat[i]->text());
        s.CoefMatiere[i - 1] =
            readWholeOption(ValCoefMat[i]->text(), 0).value_or(s.CoefMatiere[i - 1]);
    }
    // Writing the scale here makes a change of the check box permanent only when the coefficients
    // tab is saved.
    writeSetting(kFormatNote, isTicked(ChkFormatNote));
    s.NotesSur10 = isTicked(ChkFormatNote);
}

void frmOptions::saveTrimesters() {
    Session& s = session();
    // Bounds are stored as typed, after checkTrimesters has accepted them.
    for (size_t k = 1; k <= 3; ++k)
        writeSetting(kDebutTrim[k - 1], TxtDebut[k]->text());
    for (size_t k = 1; k <= 3; ++k)
        writeSetting(kDateFinTrim[k - 1], TxtFin[k]->text());
    s.DebutTrim1 = TxtDebut[1]->text();
    s.DebutTrim2 = TxtDebut[2]->text();
    s.DebutTrim3 = TxtDebut[3]->text();
    s.FinTrim1 = TxtFin[1]->text();
    s.FinTrim2 = TxtFin[2]->text();
    s.FinTrim3 = TxtFin[3]->text();
}

void frmOptions::saveTab(int tab) {
    // An index outside the four tabs saves nothing.
    switch (tab) {
    case LevelsTab:
        saveLevels();
        break;
    case MiscTab:
        saveMisc();
        break;
    case CoefficientsTab:
        saveCoefficients();
        break;
    case TrimestersTab:
        saveTrimesters();
        break;
    default:
        break;
    }
}

void frmOptions::cmdApply_Click() {
    const int tab = SSTab1->currentIndex();
    // Only the shown tab is checked and saved; the levels tab needs no check.
    const bool accepted = tab == TrimestersTab     ? checkTrimesters()
                          : tab == MiscTab         ? checkMisc()
                          : tab == CoefficientsTab ? checkCoefficients()
                                                   : true;
    if (!accepted)
        return;
    // The hourglass stays up until the function returns, over the save and the refresh.
    const forms::HourglassCursor hourglass;
    saveTab(tab);
    RafraichirBilans();
}

bool frmOptions::saveAll() {
    // Every box is checked before any key is written, so that a refusal saves nothing.
    if (!checkTrimesters() || !checkMisc() || !checkCoefficients())
        return false;
    const forms::HourglassCursor hourglass;
    // All four tabs are saved in a fixed order and the cards refreshed once.
    for (int tab : {LevelsTab, MiscTab, CoefficientsTab, TrimestersTab})
        saveTab(tab);
    RafraichirBilans();
    return true;
}

void frmOptions::CmdOk_Click() {
    // If a check refuses, the dialog stays open on the refused box.
    if (saveAll())
        Unload(forms::UnloadMode::FromCode);
}

void frmOptions::CmdCancel_Click() {
    restoreScale();
    Unload(forms::UnloadMode::FromCode);
}

// ---------------------------------------------------------------------------------------------
// Closing

void frmOptions::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FromControlMenu && mode != forms::UnloadMode::AppWindows) {
        // Closed by the program (OK, Annuler, the main window): unsaved edits are dropped.
        restoreScale();
        return;
    }
    // Yes saves everything and keeps the dialog open if a check refuses; No drops the edits and
    // the live scale; Cancel, or any other answer, keeps it open.
    switch (forms::MsgBox(
        QStringLiteral("Voulez vous enregistrer les modifications dans les options ?"),
        forms::MsgButtons::YesNoCancel, forms::MsgIcon::None)) {
    case forms::MsgResult::Yes:
        if (!saveAll())
            cancel = true;
        break;
    case forms::MsgResult::No:
        restoreScale();
        break;
    default:
        cancel = true;
        break;
    }
}

void frmOptions::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // Set before the focus can leave the scale box during the close, so ChkFormatNote_LostFocus
    // then changes nothing.
    closing_ = true;
    savePlacement(*this, kOptionsPlacement);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {
// Where the pages stand in the tab control, in twips.
QPointF pageOffset(const forms::TabControl* tabs) {
    // The page origin comes in pixels and is turned into twips to match the layout's coordinates.
    const QPoint px = tabs->pageOrigin();
    return QPointF(forms::pixelsToTwipsX(px.x()), forms::pixelsToTwipsY(px.y()));
}

} // namespace

void frmOptions::Form_Resize() {
    // Nothing to lay out in a window shrunk to its icon.
    if (isMinimized())
        return;
    const int tab = SSTab1->currentIndex();
    // optionsLayout gives every place in the tab control's coordinates, from the outer and inner
    // sizes and the shown tab.
    const OptionsLayout d = optionsLayout(Width(), Height(), ScaleWidth(), ScaleHeight(), tab);

    auto apply = [](QWidget* w, const ControlPlace& p, QPointF offset) {
        forms::setTwips(w, float(p.rect.x() - offset.x()), float(p.rect.y() - offset.y()),
                        float(p.rect.width()), float(p.rect.height()));
        if (p.fontSize > 0)
            forms::setFontSize(w, p.fontSize);
    };
    {
        // The braces end the form's pass before the page's pass is made.
        forms::LayoutPass pass(*this);
        const QRectF& t = d.tabs;
        pass.place(SSTab1);
        forms::setTwips(SSTab1, float(t.x()), float(t.y()), float(t.width()), float(t.height()));
        for (const ControlPlace* p : {&d.ok, &d.cancel, &d.apply})
            if (QWidget* button = pass.control(p->name))
                apply(button, *p, {});
    }

    // No page is placed when no tab is current.
    if (tab < 0 || tab > 3)
        return;
    // The page's table names its controls; one it misses, or a name it has no control
    // for, is a layout fault.
    forms::LayoutPass pass(*pages[static_cast<size_t>(tab)]);
    // Page controls are placed relative to their page, so the page's origin is taken off each
    // place.
    const QPointF offset = pageOffset(SSTab1);
    for (const ControlPlace& p : d.page)
        if (QWidget* w = pass.control(p.name, p.index))
            apply(w, p, offset);
    // Line1 is placed only when the layout has one for this tab, by its two end points.
    if (d.hasLine) {
        pass.place(Line1);
        Line1->setCoords(float(d.line1.x1() - offset.x()), float(d.line1.y1() - offset.y()),
                         float(d.line1.x2() - offset.x()), float(d.line1.y2() - offset.y()));
    }
}

void frmOptions::SSTab1_Click() {
    // Only the shown page's controls are placed, so a change of tab lays out the form again.
    Form_Resize();
}

QRectF frmOptions::rectInTabControl(const QWidget* control) const {
    // A control placed directly on SSTab1 is already in its coordinates; one on a page gets the
    // page's origin added back, the inverse of Form_Resize.
    const QPointF offset = control->parentWidget() == SSTab1 ? QPointF() : pageOffset(SSTab1);
    return QRectF(forms::twipsLeft(control) + offset.x(), forms::twipsTop(control) + offset.y(),
                  forms::twipsWidth(control), forms::twipsHeight(control));
}

} // namespace ovane
