#include "options/period/frmOptionDuree.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/report_card_refresh.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QStyle>
#include <utility>

namespace ovane {

namespace {

const QString kMsgDate =
    QStringLiteral("La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000");
const QString kMsgSaveQuestion =
    QStringLiteral("Voulez vous enregistrer les modifications de la période ?");

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0xC0C0C0;
constexpr int32_t kGreyedText = 0x505050;

// A session date not set yet: the null date (or the old zero date, 30/12/1899).
bool isZeroDate(const QDate& date) {
    return !date.isValid() || date == QDate(1899, 12, 30);
}

// Lowers a control's font size, by quarter points, while `fits` says its text is cut.
template <class Fits> void shrinkFont(QWidget* w, Fits fits) {
    float size = forms::fontSize(w);
    while (size > 1.f && !fits(w->fontMetrics())) {
        size -= 0.25f;
        forms::setFontSize(w, size);
    }
}

// A label's text fits its width and its letters its height.
void fitLabel(QLabel* label) {
    shrinkFont(label, [label](const QFontMetrics& fm) {
        return fm.horizontalAdvance(label->text()) <= label->contentsRect().width() &&
               fm.ascent() + fm.descent() <= label->contentsRect().height() + 2;
    });
}

// A button's caption fits its height.
void fitButton(QWidget* button) {
    shrinkFont(button, [button](const QFontMetrics& fm) {
        return fm.ascent() + fm.descent() <= button->height();
    });
}

// A text box's figures fit inside its frame. A line edit centres the font's full height
// (one pixel of margin above and below the text) and cuts what goes beyond; figures run
// from the cap height to the baseline.
void fitBox(QLineEdit* box) {
    const int frameWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int h = box->height();
    shrinkFont(box, [frameWidth, h](const QFontMetrics& fm) {
        const int baseline =
            frameWidth + 1 + (h - 2 * frameWidth - 2 - fm.height() + 1) / 2 + fm.ascent();
        return baseline + 1 <= h - frameWidth && baseline - fm.capHeight() >= frameWidth;
    });
}

QString dateText(const QDate& date) {
    return formats::formatDate(date);
}

} // namespace

frmOptionDuree::frmOptionDuree()
    : forms::Form(QStringLiteral("frmOptionDuree"), forms::FormKind::MdiChild) {
    setCaption(QStringLiteral("Période d'examen personnalisée"));
    // No minimise button, inside the main window or in a window of its own.
    setFrame({.minButton = false});
    LblActiverChoix =
        new forms::Label(this, QStringLiteral("LblActiverChoix"),
                         QStringLiteral("Activer le choix d'une durée personnalisée :"));
    ChkActiverChoix = new forms::CheckBox(this, QStringLiteral("ChkActiverChoix"));
    LblDateDebut = new forms::Label(
        this, QStringLiteral("LblDateDebut"),
        QStringLiteral("Saisie de la date de début de la période de relevé d'examen :"));
    TxtDateDebut = new forms::TextBox(this, QStringLiteral("TxtDateDebut"));
    LblDateFin =
        new forms::Label(this, QStringLiteral("LblDateFin"),
                         QStringLiteral("Saisie de la date de la fin de la période d'examen :"));
    TxtDateFin = new forms::TextBox(this, QStringLiteral("TxtDateFin"));
    CmdOk = new forms::CommandButton(this, QStringLiteral("CmdOk"), QStringLiteral("OK"));
    CmdCancel =
        new forms::CommandButton(this, QStringLiteral("CmdCancel"), QStringLiteral("Annuler"));
    for (forms::Label* label : {LblActiverChoix, LblDateDebut, LblDateFin})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A face with the widths of the one the sizes were drawn for.
    for (QWidget* w : std::initializer_list<QWidget*>{LblActiverChoix, LblDateDebut, TxtDateDebut,
                                                      LblDateFin, TxtDateFin, CmdOk, CmdCancel})
        forms::setFontName(w, QStringLiteral("Arial"));
    // Design size; the placement read at load replaces it.
    setWidth(6465);
    setHeight(3195);

    onClick<&frmOptionDuree::ChkActiverChoix_Click>(ChkActiverChoix);
    onClick<&frmOptionDuree::CmdOk_Click>(CmdOk);
    onClick<&frmOptionDuree::CmdCancel_Click>(CmdCancel);
}

frmOptionDuree::~frmOptionDuree() = default;

void frmOptionDuree::Form_Load() {
    Session& s = session();
    saved_ = false;

    // 1. Placement; the default left uses the width just set.
    restorePlacement(*this, kOptionDureePlacement);

    // 2. The custom period as stored.
    readCustomPeriod();

    if (s.FlagOptionDuree) {
        // 3. Ticked, as by a click; then the stored dates.
        ChkActiverChoix->setValue(1);
        ChkActiverChoix_Click();
        if (!isZeroDate(s.DateDebutPerso))
            TxtDateDebut->setText(dateText(s.DateDebutPerso));
        if (!isZeroDate(s.DateFinPerso))
            TxtDateFin->setText(dateText(s.DateFinPerso));
    } else {
        // 4. Unticked: the trimester's start and today, greyed.
        ChkActiverChoix->setValue(0);
        TxtDateDebut->setText(dateText(s.DebutPeriode));
        TxtDateFin->setText(dateText(s.DateJour));
        applyColours(false);
    }
}

void frmOptionDuree::applyColours(bool enabled) {
    for (forms::TextBox* box : {TxtDateDebut, TxtDateFin}) {
        box->setEnabled(enabled);
        forms::setBackColor(box, enabled ? kWhite : kGrey);
        // The greyed dates stay readable on the grey background.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, forms::colorFromNumber(kGreyedText));
        box->setPalette(palette);
    }
}

void frmOptionDuree::ChkActiverChoix_Click() {
    Session& s = session();
    const bool ticked = ChkActiverChoix->Value() == 1;
    s.FlagOptionDuree = ticked;
    applyColours(ticked);
    if (!ticked)
        return; // the texts stay
    TxtDateDebut->setText(
        dateText(isZeroDate(s.DateDebutPerso) ? s.DebutPeriode : s.DateDebutPerso));
    TxtDateFin->setText(dateText(isZeroDate(s.DateFinPerso) ? s.DateJour : s.DateFinPerso));
}

bool frmOptionDuree::checkDates() {
    for (forms::TextBox* box : {TxtDateDebut, TxtDateFin}) {
        if (formats::parseDate(box->text()))
            continue;
        forms::MsgBox(kMsgDate, forms::MsgButtons::OK);
        box->clear();
        box->setFocus();
        return false;
    }
    return true;
}

// The OK operation but the close: the date test (box ticked), the save, the refresh.
bool frmOptionDuree::accept() {
    const bool ticked = ChkActiverChoix->Value() == 1;
    if (ticked && !checkDates())
        return false;
    // The box the teacher sees decides: an open marks statement re-reads the stored flag
    // into the session at each of its refreshes.
    Session& s = session();
    s.FlagOptionDuree = ticked;
    writeSetting(kFlagOptionDuree, ticked);
    if (ticked) {
        s.DateDebutPerso = formats::parseDate(TxtDateDebut->text()).value_or(s.DateDebutPerso);
        s.DateFinPerso = formats::parseDate(TxtDateFin->text()).value_or(s.DateFinPerso);
        writeSetting(kDateDebut, s.DateDebutPerso);
        writeSetting(kDateFin, s.DateFinPerso);
    }
    saved_ = true;
    RafraichirBilans();
    return true;
}

void frmOptionDuree::CmdOk_Click() {
    if (accept())
        Unload(forms::UnloadMode::FromCode);
}

void frmOptionDuree::CmdCancel_Click() {
    // The session values are read back once the dialog has closed (Form_Unload).
    Unload(forms::UnloadMode::FromCode);
}

void frmOptionDuree::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (ChkActiverChoix->Value() == 1 && !checkDates()) {
        cancel = true;
        return;
    }
    if (saved_)
        return; // closing after OK
    if (mode != forms::UnloadMode::FromControlMenu && mode != forms::UnloadMode::AppWindows)
        return;
    switch (forms::MsgBox(kMsgSaveQuestion, forms::MsgButtons::YesNoCancel)) {
    case forms::MsgResult::Yes:
        if (!accept())
            cancel = true;
        break;
    case forms::MsgResult::Cancel:
        cancel = true;
        break;
    default: // No: closes without saving
        break;
    }
}

void frmOptionDuree::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // Closed without saving, whatever the cause: the session follows the settings again.
    if (!saved_)
        readCustomPeriod();
    savePlacement(*this, kOptionDureePlacement);
}

void frmOptionDuree::Form_Resize() {
    const float W = Width();
    const float H = Height();
    const float u = static_cast<float>(formats::roundHalfEven(ScaleWidth() / 100.0, 0));

    // Widths, then heights, tops, lefts and last the font sizes, which follow the widths.
    // The widths name every control placed: a control of the window missing there is a
    // layout fault.
    forms::LayoutPass pass(*this);
    auto placed = [&pass](QWidget* control) {
        pass.place(control);
        return control;
    };
    forms::setTwipsWidth(placed(LblActiverChoix), 0.494f * W);
    forms::setTwipsWidth(placed(ChkActiverChoix), 0.0569f * W);
    forms::setTwipsWidth(placed(LblDateDebut), 0.695f * W);
    forms::setTwipsWidth(placed(TxtDateDebut), 0.2027f * W);
    forms::setTwipsWidth(placed(LblDateFin), 0.695f * W);
    forms::setTwipsWidth(placed(TxtDateFin), 0.2027f * W);
    forms::setTwipsWidth(placed(CmdOk), 0.1663f * W);
    forms::setTwipsWidth(placed(CmdCancel), 0.1663f * W);

    forms::setTwipsHeight(LblActiverChoix, 0.0708f * H);
    forms::setTwipsHeight(ChkActiverChoix, 0.0708f * H);
    for (QWidget* w : std::initializer_list<QWidget*>{LblDateDebut, TxtDateDebut, LblDateFin,
                                                      TxtDateFin, CmdOk, CmdCancel})
        forms::setTwipsHeight(w, 0.0792f * H);

    forms::setTwipsTop(LblActiverChoix, 0.1f * H);
    forms::setTwipsTop(ChkActiverChoix, forms::twipsTop(LblActiverChoix));
    forms::setTwipsTop(LblDateDebut, 0.3f * H);
    forms::setTwipsTop(TxtDateDebut, forms::twipsTop(LblDateDebut));
    forms::setTwipsTop(LblDateFin, 0.5f * H);
    forms::setTwipsTop(TxtDateFin, forms::twipsTop(LblDateFin));
    forms::setTwipsTop(CmdOk, 0.7f * H);
    forms::setTwipsTop(CmdCancel, forms::twipsTop(CmdOk));

    auto rightOf = [u](const QWidget* neighbour, float gap) {
        return forms::twipsLeft(neighbour) + forms::twipsWidth(neighbour) + gap * u;
    };
    forms::setTwipsLeft(LblActiverChoix, 0.2187f * W);
    forms::setTwipsLeft(ChkActiverChoix, rightOf(LblActiverChoix, 2));
    forms::setTwipsLeft(LblDateDebut, 0.0364f * W);
    forms::setTwipsLeft(TxtDateDebut, rightOf(LblDateDebut, 2));
    forms::setTwipsLeft(LblDateFin, forms::twipsLeft(LblDateDebut));
    forms::setTwipsLeft(TxtDateFin, rightOf(LblDateFin, 2));
    forms::setTwipsLeft(CmdOk, 0.3098f * W);
    forms::setTwipsLeft(CmdCancel, rightOf(CmdOk, 4));

    scaleFonts();
}

// Each font grows and shrinks with its control's width, from 8 points at the width the
// window was drawn with.
void frmOptionDuree::scaleFonts() {
    const std::pair<QWidget*, float> drawnWidths[] = {
        {LblActiverChoix, 3255}, {LblDateDebut, 4575}, {TxtDateDebut, 1335}, {LblDateFin, 4575},
        {TxtDateFin, 1335},      {CmdOk, 1095},        {CmdCancel, 1095},
    };
    for (const auto& [control, drawnWidth] : drawnWidths)
        forms::setFontSize(control, 8 * forms::twipsWidth(control) / drawnWidth);
    // The sizes above are the largest: a text that they would cut is made smaller (a face of
    // this platform may be wider than the one the sizes were drawn for, a window squatter).
    for (forms::Label* label : {LblActiverChoix, LblDateDebut, LblDateFin})
        fitLabel(label);
    for (forms::TextBox* box : {TxtDateDebut, TxtDateFin})
        fitBox(box);
    for (forms::CommandButton* button : {CmdOk, CmdCancel})
        fitButton(button);
}

} // namespace ovane
