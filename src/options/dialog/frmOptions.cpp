#include "options/dialog/frmOptions.h"

#include "options/dialog/options_checks.h"
#include "options/dialog/options_layout.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/rafraichir_bilans.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace ovane {

namespace {

// Subject i's name, which is also the key of its coefficient (i = 1 to 10).
QString subjectName(size_t i) {
    return kCoefficients[i - 1].key.toString();
}

constexpr int32_t kBleuFonce = 0xC00000;
constexpr int32_t kOrange = 0x0080FF;
constexpr int32_t kVert = 0x00C000;
constexpr int32_t kGrisClair = 0xE0E0E0;
constexpr int32_t kGris = 0xC0C0C0;
constexpr int32_t kBleu = 0xFF0000;

// The design font, MS Sans Serif, or the nearest in width where it is missing.
void policeDessin(QWidget* w) {
    QFont f = w->font();
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")});
    w->setFont(f);
}

forms::Label* etiquette(QWidget* parent, const QString& nom, const QString& texte,
                        int32_t couleur = -1, int32_t fond = -1) {
    auto* l = new forms::Label(parent, nom, texte);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (couleur >= 0)
        forms::setForeColor(l, couleur);
    if (fond >= 0)
        forms::setBackColor(l, fond);
    return l;
}

bool isTicked(const forms::CheckBox* box) {
    return box->Value() == 1;
}

} // namespace

frmOptions::frmOptions() : Form(QStringLiteral("frmOptions"), forms::FormKind::Window) {
    setCaption(QStringLiteral("Options"));
    policeDessin(this);
    setFrame({.maxButton = false});

    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideNone);
    SSTab1->setDocumentMode(false);
    const QString titres[4] = {QStringLiteral("Balises d'acquisition"), QStringLiteral("Divers"),
                               QStringLiteral("Coefficients"), QStringLiteral("Trimestres")};
    for (int i = 0; i < 4; ++i)
        pages[static_cast<size_t>(i)] = SSTab1->addPage(titres[i]);
    creerBalises(pages[0]);
    creerDivers(pages[1]);
    creerCoefficients(pages[2]);
    creerTrimestres(pages[3]);
    creerBoutons();
    SSTab1->setCurrentIndex(Coefficients);

    onClick<&frmOptions::SSTab1_Click>(SSTab1);
    onScroll<&frmOptions::Slider1_Scroll>(Slider1);
    onScroll<&frmOptions::Slider2_Scroll>(Slider2);
    onLostFocus<&frmOptions::ChkFormatNote_LostFocus>(ChkFormatNote);
    onClick<&frmOptions::CmdOk_Click>(cmdOK);
    onClick<&frmOptions::CmdCancel_Click>(cmdCancel);
    onClick<&frmOptions::cmdApply_Click>(cmdApply);
}

frmOptions::~frmOptions() = default;

void frmOptions::creerBalises(QWidget* page) {
    auto curseur = [page](const QString& nom) {
        auto* s = new forms::Slider(page, nom, Qt::Vertical);
        // The value counts from the top of the track; the arrow keys follow the thumb.
        s->setInvertedAppearance(true);
        s->setInvertedControls(true);
        s->setTickPosition(QSlider::TicksBothSides);
        s->setMinimum(0);
        return s;
    };
    auto niveau = [page](const QString& nom, int32_t couleur) {
        auto* t = new forms::TextBox(page, nom);
        t->setLocked(true);
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(2);
        policeDessin(t);
        forms::setFontBold(t, true);
        forms::setFontSize(t, 9.75f);
        forms::setForeColor(t, couleur);
        return t;
    };
    Slider1 = curseur(QStringLiteral("Slider1"));
    TxtMoy = niveau(QStringLiteral("TxtMoy"), kBleuFonce);
    Slider2 = curseur(QStringLiteral("Slider2"));
    TxtMin = niveau(QStringLiteral("TxtMin"), kOrange);
    Label1 = etiquette(page, QStringLiteral("Label1"),
                       QStringLiteral("Capacité moyenne d'acquisition"), kBleuFonce, kGrisClair);
    Label2 = etiquette(page, QStringLiteral("Label2"),
                       QStringLiteral("Minimum d'acquisition acceptable"), kOrange, kGrisClair);
    for (forms::Label* l : {Label1, Label2})
        l->setAlignment(Qt::AlignCenter);
}

void frmOptions::creerDivers(QWidget* page) {
    auto boite = [page](const QString& nom) { return new forms::TextBox(page, nom); };
    auto marque = [page](const QString& nom) { return new forms::CheckBox(page, nom); };
    LblMax = etiquette(page, QStringLiteral("LblMax"),
                       QStringLiteral("Suppression de la moyenne maximale :"), kVert, kGrisClair);
    ChkMax = marque(QStringLiteral("ChkMax"));
    LblMin = etiquette(page, QStringLiteral("LblMin"),
                       QStringLiteral("Suppression du minimum d'acquisition acceptable :"), kOrange,
                       kGrisClair);
    ChkMin = marque(QStringLiteral("ChkMin"));
    LblMoy = etiquette(page, QStringLiteral("LblMoy"),
                       QStringLiteral("Suppression de la capacité moyenne d'acquisition :"),
                       kBleuFonce, kGrisClair);
    ChkMoy = marque(QStringLiteral("ChkMoy"));
    Line1 = new forms::Line(page, QStringLiteral("Line1"));
    LblNbCar = etiquette(page, QStringLiteral("LblNbCar"),
                         QStringLiteral("Nombre de caractères par ligne dans les appréciations :"));
    TxtNbCar = boite(QStringLiteral("TxtNbCar"));
    LblNbCarG =
        etiquette(page, QStringLiteral("LblNbCarG"),
                  QStringLiteral("Nombre de caractères par ligne dans l'appréciation générale :"));
    TxtNbCarG = boite(QStringLiteral("TxtNbCarG"));
    LblH = etiquette(page, QStringLiteral("LblH"), QStringLiteral("Correction horizontale :"));
    TxtH = boite(QStringLiteral("TxtH"));
    LblV = etiquette(page, QStringLiteral("LblV"), QStringLiteral("Correction verticale :"));
    TxtV = boite(QStringLiteral("TxtV"));
    Label3 = etiquette(page, QStringLiteral("Label3"),
                       QStringLiteral("Facteur de zoom imprimante :"), -1, kGris);
    TxtZoom = boite(QStringLiteral("TxtZoom"));
    setTabOrder(ChkMax, ChkMin);
    setTabOrder(ChkMin, ChkMoy);
    setTabOrder(ChkMoy, TxtNbCar);
    setTabOrder(TxtNbCar, TxtNbCarG);
    setTabOrder(TxtNbCarG, TxtH);
    setTabOrder(TxtH, TxtV);
    setTabOrder(TxtV, TxtZoom);
}

void frmOptions::creerCoefficients(QWidget* page) {
    for (int i = 1; i <= 10; ++i) {
        CoefMat[static_cast<size_t>(i)] =
            etiquette(page, QStringLiteral("CoefMat"), subjectName(static_cast<size_t>(i)));
        forms::setControlIndex(CoefMat[static_cast<size_t>(i)], i);
        auto* box = new forms::TextBox(page, QStringLiteral("ValCoefMat"));
        forms::setControlIndex(box, i);
        ValCoefMat[static_cast<size_t>(i)] = box;
    }
    ChkFormatNote =
        new forms::CheckBox(page, QStringLiteral("ChkFormatNote"), QStringLiteral("Notes sur 10"));
    forms::setForeColor(ChkFormatNote, kBleu);
}

void frmOptions::creerTrimestres(QWidget* page) {
    const QString noms[4] = {QString(), QStringLiteral("1er trimestre :"),
                             QStringLiteral("2ème trimestre :"),
                             QStringLiteral("3ème trimestre :")};
    for (size_t k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        LblTrim[k] = etiquette(page, QStringLiteral("LblTrim") + n, noms[k]);
        forms::setFontBold(LblTrim[k], true);
        LblDebut[k] = etiquette(page, QStringLiteral("LblDebut") + n, QStringLiteral("Début :"));
        TxtDebut[k] = new forms::TextBox(page, QStringLiteral("TxtDebut") + n);
        LblFin[k] = etiquette(page, QStringLiteral("LblFin") + n, QStringLiteral("Fin :"));
        TxtFin[k] = new forms::TextBox(page, QStringLiteral("TxtFin") + n);
    }
    LblEx1 = etiquette(page, QStringLiteral("LblEx1"), QStringLiteral("Exemple : 01/09"));
    LblEx2 = etiquette(page, QStringLiteral("LblEx2"), QStringLiteral("Exemple : 31/12"));
}

void frmOptions::creerBoutons() {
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
    reglerCurseurs();

    // 4. The boxes and check boxes.
    TxtH->setText(readSettingText(kMargeL));
    TxtV->setText(readSettingText(kMargeH));
    TxtZoom->setText(readSettingText(kZoom));
    for (size_t i = 1; i <= 10; ++i)
        ValCoefMat[i]->setText(readSettingText(kCoefficients[i - 1]));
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

    SSTab1->setCurrentIndex(Coefficients);
    fermeture_ = false;
}

// ---------------------------------------------------------------------------------------------
// Sliders and the mark scale

void frmOptions::reglerCurseurs() {
    reglerCurseur(Slider1, kMoyenneAcq, kMoyenneAcqSur10);
    Slider1_Scroll();
    reglerCurseur(Slider2, kMinAcq, kMinAcqSur10);
    Slider2_Scroll();
}

void frmOptions::reglerCurseur(forms::Slider* slider, const Int16Setting& level,
                               int16_t defaultOutOf10) {
    const bool sur10 = session().NotesSur10;
    const int maximum = sur10 ? 10 : 20;
    slider->setMaximum(maximum);
    slider->setPageStep(sur10 ? 2 : 5);
    slider->setSingleStep(1);
    slider->setTickInterval(sur10 ? 2 : 5);
    const int stored = readSetting(level, sur10 ? defaultOutOf10 : level.defaultValue);
    slider->setValue(std::clamp(std::abs(stored - maximum), 0, maximum));
}

void frmOptions::afficherNiveau(forms::Slider* slider, forms::TextBox* box) {
    const int maximum = session().NotesSur10 ? 10 : 20;
    const QString niveau = QString::number(std::abs(slider->value() - maximum));
    box->setText(niveau);
    slider->setToolTip(niveau);
}

void frmOptions::Slider1_Scroll() {
    afficherNiveau(Slider1, TxtMoy);
}

void frmOptions::Slider2_Scroll() {
    afficherNiveau(Slider2, TxtMin);
}

void frmOptions::ChkFormatNote_LostFocus() {
    // The focus leaving as the dialog closes changes nothing: the scale is the stored one.
    if (fermeture_ || !isLoaded())
        return;
    session().NotesSur10 = isTicked(ChkFormatNote);
    reglerCurseurs();
}

void frmOptions::restaurerEchelle() {
    session().NotesSur10 = readSetting(kFormatNote);
}

// ---------------------------------------------------------------------------------------------
// Checks

bool frmOptions::refuser(forms::TextBox* box, int onglet, const QString& message) {
    forms::MsgBox(message, forms::MsgButtons::OK, forms::MsgIcon::None);
    box->clear();
    SSTab1->setCurrentIndex(onglet);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmOptions::verifierTrimestres() {
    for (forms::TextBox* box :
         {TxtDebut[1], TxtDebut[2], TxtDebut[3], TxtFin[1], TxtFin[2], TxtFin[3]})
        if (!borneTrimestreValide(box->text()))
            return refuser(box, Trimestres, kMessageBorne);
    return true;
}

bool frmOptions::verifierDivers() {
    if (!lireZoom(TxtZoom->text()))
        return refuser(TxtZoom, Divers, messageZoom());
    if (!lireEntierOption(TxtNbCar->text(), 2))
        return refuser(TxtNbCar, Divers, messageLongueurLigne(53));
    if (!lireEntierOption(TxtNbCarG->text(), 2))
        return refuser(TxtNbCarG, Divers, messageLongueurLigne(80));
    if (!lireCorrection(TxtH->text()))
        return refuser(TxtH, Divers, messageCorrection(true));
    if (!lireCorrection(TxtV->text()))
        return refuser(TxtV, Divers, messageCorrection(false));
    return true;
}

bool frmOptions::verifierCoefficients() {
    for (size_t i = 1; i <= 10; ++i)
        if (!lireEntierOption(ValCoefMat[i]->text(), 0))
            return refuser(ValCoefMat[i], Coefficients, messageCoefficient(subjectName(i)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving

void frmOptions::enregistrerBalises() {
    Session& s = session();
    writeSettingText(kMoyenneAcq, TxtMoy->text());
    writeSettingText(kMinAcq, TxtMin->text());
    s.ValMoyenneAcq = formats::toInt16(TxtMoy->text()).value_or(s.ValMoyenneAcq);
    s.ValMinAcq = formats::toInt16(TxtMin->text()).value_or(s.ValMinAcq);
}

void frmOptions::enregistrerDivers() {
    Session& s = session();
    writeSettingText(kZoom, TxtZoom->text());
    s.ZoomImprimante = lireZoom(TxtZoom->text()).value_or(s.ZoomImprimante);
    writeSetting(kJaugeMax, isTicked(ChkMax));
    writeSetting(kJaugeMin, isTicked(ChkMin));
    writeSetting(kJaugeMoy, isTicked(ChkMoy));
    s.MasqueJaugeMax = isTicked(ChkMax);
    s.MasqueJaugeMin = isTicked(ChkMin);
    s.MasqueJaugeMoy = isTicked(ChkMoy);
    writeSettingText(kNbreCarAprecs, TxtNbCar->text());
    writeSettingText(kNbreCarAprecGrale, TxtNbCarG->text());
    s.NbCarAprecs = lireEntierOption(TxtNbCar->text(), 2).value_or(s.NbCarAprecs);
    s.NbCarAprecGrale = lireEntierOption(TxtNbCarG->text(), 2).value_or(s.NbCarAprecGrale);
    writeSettingText(kMargeL, TxtH->text());
    writeSettingText(kMargeH, TxtV->text());
}

void frmOptions::enregistrerCoefficients() {
    Session& s = session();
    for (size_t i = 1; i <= 10; ++i) {
        writeSettingText(kCoefficients[i - 1], ValCoefMat[i]->text());
        s.CoefMatiere[i - 1] =
            lireEntierOption(ValCoefMat[i]->text(), 0).value_or(s.CoefMatiere[i - 1]);
    }
    writeSetting(kFormatNote, isTicked(ChkFormatNote));
    s.NotesSur10 = isTicked(ChkFormatNote);
}

void frmOptions::enregistrerTrimestres() {
    Session& s = session();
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

void frmOptions::enregistrerOnglet(int onglet) {
    switch (onglet) {
    case Balises:
        enregistrerBalises();
        break;
    case Divers:
        enregistrerDivers();
        break;
    case Coefficients:
        enregistrerCoefficients();
        break;
    case Trimestres:
        enregistrerTrimestres();
        break;
    default:
        break;
    }
}

void frmOptions::cmdApply_Click() {
    const int onglet = SSTab1->currentIndex();
    const bool accepte = onglet == Trimestres     ? verifierTrimestres()
                         : onglet == Divers       ? verifierDivers()
                         : onglet == Coefficients ? verifierCoefficients()
                                                  : true;
    if (!accepte)
        return;
    forms::setMousePointer(forms::MousePointer::Hourglass);
    enregistrerOnglet(onglet);
    RafraichirBilans();
    forms::setMousePointer(forms::MousePointer::Default);
}

bool frmOptions::enregistrerTout() {
    // Every box is checked before any key is written, so that a refusal saves nothing.
    if (!verifierTrimestres() || !verifierDivers() || !verifierCoefficients())
        return false;
    forms::setMousePointer(forms::MousePointer::Hourglass);
    for (int onglet : {Balises, Divers, Coefficients, Trimestres})
        enregistrerOnglet(onglet);
    RafraichirBilans();
    forms::setMousePointer(forms::MousePointer::Default);
    return true;
}

void frmOptions::CmdOk_Click() {
    if (enregistrerTout())
        Unload(forms::UnloadMode::FromCode);
}

void frmOptions::CmdCancel_Click() {
    restaurerEchelle();
    Unload(forms::UnloadMode::FromCode);
}

// ---------------------------------------------------------------------------------------------
// Closing

void frmOptions::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FromControlMenu && mode != forms::UnloadMode::AppWindows) {
        // Closed by the program (OK, Annuler, the main window): unsaved edits are dropped.
        restaurerEchelle();
        return;
    }
    switch (forms::MsgBox(
        QStringLiteral("Voulez vous enregistrer les modifications dans les options ?"),
        forms::MsgButtons::YesNoCancel, forms::MsgIcon::None)) {
    case forms::MsgResult::Yes:
        if (!enregistrerTout())
            cancel = true;
        break;
    case forms::MsgResult::No:
        restaurerEchelle();
        break;
    default:
        cancel = true;
        break;
    }
}

void frmOptions::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    fermeture_ = true;
    savePlacement(*this, kOptionsPlacement);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {
// Where the pages stand in the tab control, in twips.
QPointF decalagePage(const forms::TabControl* onglets) {
    const QPoint px = onglets->pageOrigin();
    return QPointF(forms::pixelsToTwipsX(px.x()), forms::pixelsToTwipsY(px.y()));
}

QWidget* controle(QWidget* page, const QString& nom, int index) {
    for (QWidget* w : page->findChildren<QWidget*>(nom, Qt::FindDirectChildrenOnly))
        if (forms::controlIndex(w) == index)
            return w;
    return nullptr;
}
} // namespace

void frmOptions::Form_Resize() {
    // Nothing to lay out in a window shrunk to its icon.
    if (isMinimized())
        return;
    const int onglet = SSTab1->currentIndex();
    const DispositionOptions d =
        calculerDisposition(Width(), Height(), ScaleWidth(), ScaleHeight(), onglet);

    const QRectF& t = d.onglets;
    forms::setTwips(SSTab1, float(t.x()), float(t.y()), float(t.width()), float(t.height()));

    auto appliquer = [](QWidget* w, const PlaceControle& p, QPointF decalage) {
        forms::setTwips(w, float(p.rect.x() - decalage.x()), float(p.rect.y() - decalage.y()),
                        float(p.rect.width()), float(p.rect.height()));
        if (p.police > 0)
            forms::setFontSize(w, p.police);
    };
    appliquer(cmdOK, d.ok, {});
    appliquer(cmdCancel, d.annuler, {});
    appliquer(cmdApply, d.appliquer, {});

    if (onglet < 0 || onglet > 3)
        return;
    QWidget* page = pages[static_cast<size_t>(onglet)];
    const QPointF decalage = decalagePage(SSTab1);
    for (const PlaceControle& p : d.page)
        if (QWidget* w = controle(page, p.nom, p.index))
            appliquer(w, p, decalage);
    if (d.aLigne)
        Line1->setCoords(float(d.ligne1.x1() - decalage.x()), float(d.ligne1.y1() - decalage.y()),
                         float(d.ligne1.x2() - decalage.x()), float(d.ligne1.y2() - decalage.y()));
}

void frmOptions::SSTab1_Click() {
    Form_Resize();
}

QRectF frmOptions::rectDansOnglets(const QWidget* control) const {
    const QPointF decalage = control->parentWidget() == SSTab1 ? QPointF() : decalagePage(SSTab1);
    return QRectF(forms::twipsLeft(control) + decalage.x(), forms::twipsTop(control) + decalage.y(),
                  forms::twipsWidth(control), forms::twipsHeight(control));
}

} // namespace ovane
