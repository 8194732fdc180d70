#include "report_card/window/frm_document.h"

#include "report_card/window/inserer_appreciation.h"
#include "report_card/window/libelle_legende.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "report_card/compute/appreciation.h"
#include "report_card/compute/averages.h"
#include "report_card/compute/report_card.h"
#include "shell/core/calendar.h"
#include "shell/core/commands.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

#include <QEvent>
#include <QFont>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTimer>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ovane {

namespace {

using forms::setTwips;

const QString kSqlEleves = QStringLiteral(
    "PARAMETERS PidClass Text, PidProf Long; SELECT eleves.Nom, eleves.Prénom, eleves.[date de "
    "naissance], eleves.id_classe, CLASSES.id_prof FROM eleves INNER JOIN CLASSES ON "
    "eleves.id_classe = CLASSES.id_classe WHERE (((eleves.id_classe)=[PidClass]) AND "
    "((CLASSES.id_prof)=[PidProf]));");

const QString kSqlEleve = QStringLiteral(
    "PARAMETERS PidClass Text; SELECT eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
    "eleves.id_classe, eleves.id_eleve From eleves WHERE (((eleves.id_classe)=[PidClass]));");

const QString kSqlBilan = QStringLiteral(
    "PARAMETERS Id Long, trim Text; SELECT [BILAN TRIMESTRIEL].id_eleve, [BILAN "
    "TRIMESTRIEL].Appreciation1, [BILAN TRIMESTRIEL].Appreciation2, [BILAN "
    "TRIMESTRIEL].Appreciation3, [BILAN TRIMESTRIEL].Appreciation4, [BILAN "
    "TRIMESTRIEL].Appreciation5, [BILAN TRIMESTRIEL].Appreciation6, [BILAN "
    "TRIMESTRIEL].Appreciation7, [BILAN TRIMESTRIEL].Appreciation8, [BILAN "
    "TRIMESTRIEL].Appreciation9, [BILAN TRIMESTRIEL].Appreciation10, [BILAN "
    "TRIMESTRIEL].Generale, [BILAN TRIMESTRIEL].Trim From [BILAN TRIMESTRIEL] WHERE ((([BILAN "
    "TRIMESTRIEL].id_eleve)=[Id]) AND (([BILAN TRIMESTRIEL].Trim)=[trim]));");

constexpr int32_t kVert = 0x00FF00;
constexpr int32_t kOrange = 0x0080C0FF;
constexpr int32_t kBleu = 0xFF0000;
constexpr int32_t kNoir = 0;

// Control creation. Controls are created in the card's tab order, header first, then the
// subject blocks, the general block and the legend; none of these helpers gives the focus.

void setSmallFont(QWidget* control, float points, bool bold = false) {
    forms::setFontSize(control, points);
    forms::setFontBold(control, bold);
}

forms::Label* newLabel(QWidget* card, const QString& name, const QString& caption, float width,
                       float height, float points) {
    auto* label = new forms::Label(card, name, caption);
    setTwips(label, 0, 0, width, height);
    setSmallFont(label, points);
    return label;
}

forms::TextBox* newLockedBox(QWidget* card, const QString& name, float width, float height) {
    auto* box = new forms::TextBox(card, name);
    box->setLocked(true);
    box->setAlignment(Qt::AlignCenter);
    setTwips(box, 0, 0, width, height);
    return box;
}

forms::Line* newTick(QWidget* card, const QString& name, int index) {
    auto* line = new forms::Line(card, name);
    forms::setControlIndex(line, index);
    line->setBorderColor(kNoir);
    return line;
}

// A reference marker; `index` -1 for one that is not in an array.
forms::PictureBox* newMarker(QWidget* card, const QString& name, int index, int32_t color,
                             float width, float height) {
    auto* picture = new forms::PictureBox(card, name);
    if (index >= 0)
        forms::setControlIndex(picture, index);
    forms::setBackColor(picture, color);
    setTwips(picture, 0, 0, width, height);
    return picture;
}

forms::Label* newAverage(QWidget* card, const QString& name) {
    auto* label = newLabel(card, name, QString(), 375, 210, 8);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    forms::setFontBold(label, true);
    return label;
}

forms::Gauge* newGauge(QWidget* card, const QString& name, float width, float height) {
    auto* gauge = new forms::Gauge(card, name);
    setTwips(gauge, 0, 0, width, height);
    gauge->setForeColor(forms::kColorRed);
    gauge->setMax(200);
    return gauge;
}

forms::Label* newLegend(QWidget* card, const QString& name, const QString& caption, float width,
                        float height) {
    auto* label = newLabel(card, name, caption, width, height, 6);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A legend that an age completes: `lineHeight` keeps the design's line pitch, so that the
// age label stands on its last line.
LibelleLegende* newAgeLegend(QWidget* card, const QString& name, const QString& caption,
                             float width, float height, float lineHeight) {
    auto* label = new LibelleLegende(card, name, caption, lineHeight);
    setTwips(label, 0, 0, width, height);
    setSmallFont(label, 6);
    return label;
}

forms::Label* newAge(QWidget* card, const QString& name) {
    auto* label = newLabel(card, name, QString(), 600, 225, 7);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::setFontBold(label, true);
    return label;
}

// The layout grid. Positions on it are 16-bit integers, as the card's design computes them
// (real numbers where a grid unit is multiplied by a fraction): a position out of that
// range, in a window of more than about 39,300 twips, is lost (std::nullopt), and only the
// placement that needed it is skipped.
using Pos16 = std::optional<int16_t>;

Pos16 pos16(long long value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

// `base` moved by `delta`: lost when either is, or when the sum leaves the range.
Pos16 plus(Pos16 base, std::optional<int> delta) {
    if (!base || !delta)
        return std::nullopt;
    return pos16(static_cast<long long>(*base) + *delta);
}

// `zero` less `perLevel` twips per level: the offset of a reference level on a scale.
std::optional<int> levelOffset(int zero, long long perLevel, int16_t level) {
    const Pos16 height = pos16(perLevel * level);
    if (!height)
        return std::nullopt;
    return zero - *height;
}

// Moves a control, keeping its size; a lost coordinate leaves it where it is.
void place(QWidget* control, std::optional<double> left, std::optional<double> top) {
    if (left && top)
        setTwips(control, static_cast<float>(*left), static_cast<float>(*top),
                 forms::twipsWidth(control), forms::twipsHeight(control));
}

// The units of the grid: W, a fifteenth of the client width, and H, a sixtieth of its height,
// both rounded half to even; a unit out of range counts as 0.
struct Grid {
    int16_t w = 0;
    int16_t h = 0;

    Grid(float clientWidth, float clientHeight)
        : w(formats::toInt16(static_cast<double>(clientWidth) / 15.0).value_or(0)),
          h(formats::toInt16(static_cast<double>(clientHeight) / 60.0).value_or(0)) {}

    // A whole number of units is a 16-bit position.
    Pos16 columns(long long n) const { return pos16(n * w); }
    Pos16 rows(long long n) const { return pos16(n * h); }
    // The corner of subject block i: xi = (3 + i)·W, yi = 5·H·i.
    Pos16 x(int i) const { return columns(3 + i); }
    Pos16 y(int i) const {
        const Pos16 step = rows(5);
        return step ? pos16(static_cast<long long>(*step) * i) : std::nullopt;
    }
    // The corner of the general block: xg = 2.5·W, yg = 33·H (0 when out of range).
    double xg() const { return 2.5 * w; }
    int16_t yg() const { return rows(33).value_or(0); }
};

// The controls of one family of the subject blocks, by subject id 1 to 10.
using Family = std::array<QWidget*, 11>;

template <class Control, size_t N> Family family(const std::array<Control*, N>& controls) {
    Family out{};
    for (size_t i = 1; i <= 10; ++i)
        out[i] = controls[i];
    return out;
}

// Where the controls of a family stand in every subject block, from the block's corner.
struct BlockPlacement {
    Family controls;
    std::optional<int> dx;
    std::optional<int> dy;
};

void placeBlocks(const Grid& grid, const std::vector<BlockPlacement>& placements) {
    for (const auto& [controls, dx, dy] : placements)
        for (int i = 1; i <= 10; ++i)
            place(controls[i], plus(grid.x(i), dx), plus(grid.y(i), dy));
}

// Which reference markers the hide flags hide.
struct HiddenMarkers {
    bool maximum = false;
    bool minimum = false;
    bool average = false;
};

void placeSubjectBlocks(frmDocument& card, const Grid& grid) {
    placeBlocks(grid, {
                          {family(card.Gauge), 0, 0},
                          {family(card.lblMoy), 1000, 30},
                          {family(card.Mat), 0, -250},
                          {family(card.RichTextBox), -3040, 450},
                      });
}

// The header row, 100 twips from the top, from the middle to the right edge.
void placeHeader(frmDocument& card, const Grid& grid) {
    const std::array<std::pair<QWidget*, std::optional<double>>, 5> header = {{
        {card.Combo1, 6.5 * grid.w},
        {card.Command1, 9.5 * grid.w},
        {card.TextPrenom, grid.columns(10)},
        {card.TextDateNaiss, 12.3 * grid.w},
        {card.TextClasse, card.ScaleWidth() - 1000.0f},
    }};
    for (const auto& [control, left] : header)
        place(control, left, 100);
}

void placeGeneralBlock(frmDocument& card, const Grid& grid) {
    const Pos16 yg = grid.yg();
    place(card.Gauge11, grid.xg(), yg);
    place(card.lblMoyGrale, grid.xg(), plus(yg, -240));
    place(card.AprGrale, 9.6 * grid.w, grid.rows(6));
}

// The legend at the left of the general gauge, each age on the last line of its legend.
void placeLegend(frmDocument& card, const Grid& grid, const HiddenMarkers& hidden) {
    struct LegendPlacement {
        QWidget* control;
        std::optional<double> left;
        int dy; // from yg
        std::optional<bool> hidden;
    };
    const Pos16 pupilLeft = plus(grid.columns(3), 500);
    const std::array<LegendPlacement, 8> legend = {{
        {card.LabelMax, 50, -200, hidden.maximum},
        {card.AgeMax, 1150, 25, hidden.maximum},
        {card.LabelNiv, pupilLeft, 500, std::nullopt},
        {card.LblEleve, pupilLeft, 700, std::nullopt},
        {card.LabelCapa, 50, 1000, hidden.average},
        {card.AgeMoy, 1150, 1225, hidden.average},
        {card.LabelMin, 50, 2200, hidden.minimum},
        {card.AgeMin, 650, 2620, hidden.minimum},
    }};
    for (const auto& [control, left, dy, hide] : legend) {
        place(control, left, plus(grid.yg(), dy));
        if (hide)
            control->setHidden(*hide);
    }
}

// The scale texts of levels 5, 10, 15 and 20 (Label3 to Label6 of each subject, Label1(5) to
// Label1(20) of the general scale); out of 10 they read half. Level 0 keeps " 0".
const std::array<std::pair<QString, QString>, 4> kScaleTexts = {{
    {QStringLiteral("5"), QStringLiteral("2.5")},
    {QStringLiteral("10"), QStringLiteral("5")},
    {QStringLiteral("15"), QStringLiteral("7.5")},
    {QStringLiteral("20"), QStringLiteral("10")},
}};

// Each subject's scale: 800 twips from level 0 (yi + 900) up to level 20 (yi + 100), a tick
// and a text every five levels, the ticks of 5 and 15 half as long.
void placeSubjectScales(frmDocument& card, const Grid& grid, bool outOf10) {
    struct Tick {
        const std::array<forms::Line*, 11>& lines;
        int dy;
        int length;
    };
    const std::array<Tick, 5> ticks = {{
        {card.Line0, 900, 100},
        {card.Line5, 700, 50},
        {card.Line10, 500, 100},
        {card.Line15, 300, 50},
        {card.Line20, 100, 100},
    }};
    for (int i = 1; i <= 10; ++i) {
        for (const Tick& tick : ticks)
            tick.lines[i]->setBorderColor(kNoir);
        for (const Tick& tick : ticks) {
            const Pos16 x1 = plus(grid.x(i), 260);
            const Pos16 y1 = plus(grid.y(i), tick.dy);
            const Pos16 x2 = plus(x1, tick.length);
            if (x1 && y1 && x2)
                tick.lines[i]->setCoords(*x1, *y1, *x2, *y1);
        }
    }

    const std::array<std::array<forms::Label*, 11>*, 4> texts = {&card.Label3, &card.Label4,
                                                                 &card.Label5, &card.Label6};
    for (size_t k = 0; k < texts.size(); ++k)
        for (int i = 1; i <= 10; ++i)
            (*texts[k])[i]->setText(outOf10 ? kScaleTexts[k].second : kScaleTexts[k].first);
    placeBlocks(grid, {
                          {family(card.Label2), 400, 830},
                          {family(card.Label3), 400, 630},
                          {family(card.Label4), 400, 430},
                          {family(card.Label5), 400, 230},
                          {family(card.Label6), 400, 30},
                      });
}

// The general scale: 21 ticks 124 twips apart from level 0, 2570 twips below the gauge's top,
// a long tick with its text every five levels.
void placeGeneralScale(frmDocument& card, const Grid& grid, bool outOf10) {
    for (size_t k = 0; k < kScaleTexts.size(); ++k)
        card.Label1[5 * (k + 1)]->setText(outOf10 ? kScaleTexts[k].second : kScaleTexts[k].first);

    const Pos16 x0 = formats::toInt16(grid.xg() + 380.0);
    if (!x0)
        return;
    for (int j = 0; j <= 20; ++j) {
        const Pos16 y = plus(grid.yg(), 2570 - 124 * j);
        if (!y)
            continue;
        const bool longTick = j % 5 == 0;
        if (longTick) {
            // A long tick is placed with its text, or not at all.
            const Pos16 left = plus(x0, 177);
            const Pos16 top = plus(y, -60);
            if (!left || !top)
                continue;
            place(card.Label1[j], left, top);
        }
        if (const Pos16 x2 = plus(x0, longTick ? 170 : 85))
            card.Grad[j]->setCoords(*x0, *y, *x2, *y);
    }
}

// The maximum marker of the general gauge, which stands at level 20 whatever the levels.
void placeGeneralMaximum(frmDocument& card, const Grid& grid, const HiddenMarkers& hidden) {
    place(card.PicMax, grid.xg() + 10, plus(grid.yg(), 50));
    card.PicMax->setHidden(hidden.maximum);
}

// The reference markers at their levels: 124 twips per level on the general scale, 40 on a
// subject's, twice that out of 10.
void placeLevelMarkers(frmDocument& card, const Grid& grid, bool outOf10,
                       const HiddenMarkers& hidden) {
    const Session& s = session();
    const long long general = outOf10 ? 248 : 124;
    place(card.PicMin, grid.xg() + 10,
          plus(grid.yg(), levelOffset(2570 - 30, general, s.ValMinAcq)));
    card.PicMin->setHidden(hidden.minimum);
    place(card.PicCapaMoy, grid.xg() + 10,
          plus(grid.yg(), levelOffset(2570 - 30, general, s.ValMoyenneAcq)));
    card.PicCapaMoy->setHidden(hidden.average);

    const long long subject = outOf10 ? 80 : 40;
    placeBlocks(grid, {
                          {family(card.Picture1), 0, 80},
                          {family(card.Picture2), 0, levelOffset(880, subject, s.ValMinAcq)},
                          {family(card.Picture3), 0, levelOffset(880, subject, s.ValMoyenneAcq)},
                      });
    for (int i = 1; i <= 10; ++i) {
        card.Picture1[i]->setHidden(hidden.maximum);
        card.Picture2[i]->setHidden(hidden.minimum);
        card.Picture3[i]->setHidden(hidden.average);
    }
}

// A hide flag or a level of the settings; the session value stays as it was when the stored
// text is not a whole number.
template <class Setting, class Value> void readIntoSession(const Setting& setting, Value& value) {
    if (const auto stored = tryReadSetting(setting))
        value = *stored;
}

// An average times ten on a gauge, rounded half to even.
int valeurJauge(float moyenne) {
    return static_cast<int>(std::nearbyint(moyenne * 10.0f));
}

QString texte(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// The subject number at the end of a control's or a field's name: its last character, or 10.
int numeroFinal(const QString& name) {
    if (name.endsWith(QLatin1String("10")))
        return 10;
    return name.right(1).toInt();
}

// Puts a text into an appreciation box and has the whole box laid out again: the widget
// does not always repaint its first line after a change of its block format while shown.
void remplir(forms::RichTextEdit* box, const QString& text, int32_t color = forms::kColorBlack) {
    box->setText(text, color);
    box->document()->markContentsDirty(0, box->document()->characterCount());
}

void montrerUneFois(const QString& message, bool& dejaMontree) {
    if (dejaMontree)
        return;
    dejaMontree = true;
    forms::MsgBox(message);
}

// The pupil chosen in the list: the first of the class whose family name is exactly the
// card's. Fills the card's pupil id and header; false when no pupil has that name.
bool loadPupil(ReportCard& card) {
    auto base = db::Database::open(session().CheminBase);
    auto requete = base->createQueryDef(kSqlEleve);
    requete.setParameter(QStringLiteral("PidClass"), session().ClasseCourante);
    auto eleves = requete.openRecordset();
    bool trouve = false;
    for (; !eleves->eof(); eleves->moveNext()) {
        if (texte(eleves->field(QStringLiteral("Nom"))) != card.familyName)
            continue;
        const QString prenom = texte(eleves->field(QStringLiteral("Prénom")));
        const QVariant naissance = eleves->field(QStringLiteral("date de naissance"));
        const QString classe = texte(eleves->field(QStringLiteral("id_classe")));
        const int32_t id = eleves->field(QStringLiteral("id_eleve")).toInt();
        card.firstName = prenom;
        card.birthDate = naissance.isNull() ? QString() : formats::formatDate(naissance.toDate());
        card.className = classe;
        card.pupilId = id;
        trouve = true;
        break;
    }
    eleves->close();
    requete.close();
    return trouve;
}

// The ten subject averages of the session's pupil over the period, and the general average
// weighed from their captions: a subject without marks shows "N/A" and loses its coefficient.
// `montrer` shows a database failure.
void loadAverages(ReportCard& card, const std::function<void(const QString&)>& montrer) {
    for (int i = 1; i <= 10; ++i) {
        QString erreur;
        const float moyenne =
            CalcMoyenneMatiere(session().IdEleveCourant, static_cast<int16_t>(i), &erreur);
        if (!erreur.isEmpty())
            montrer(erreur);
        if (moyenne != -1.0f) {
            card.subjects[i - 1] = {formats::formatOneDecimal(moyenne), valeurJauge(moyenne)};
        } else {
            card.subjects[i - 1] = {QStringLiteral("N/A"), 0};
            AnnulerCoefficient(static_cast<int16_t>(i));
        }
    }
    const auto generale = static_cast<float>(CalcMoyenneGenerale(card.captions()));
    card.general = {formats::formatOneDecimal(generale), valeurJauge(generale)};
}

// The age text of a birth date as the header shows it; "" without a date.
QString ageText(const QString& birthDate) {
    if (birthDate.isEmpty())
        return QString();
    const auto naissance = formats::parseDate(birthDate);
    return naissance ? CalcAge(*naissance) : QString();
}

} // namespace

std::function<bool(QWidget*)>& frmDocument::enregistrementVerifie() {
    static std::function<bool(QWidget*)> enregistrement;
    return enregistrement;
}

frmDocument::frmDocument(QWidget* parent)
    : Form(QStringLiteral("frmDocument"), forms::FormKind::MdiChild, parent) {
    createControls();
    onClick<&frmDocument::Command1_Click>(Command1);
    onGotFocus<&frmDocument::Combo1_GotFocus>(Combo1);
    onDblClick<&frmDocument::RichTextBox_DblClick>(RichTextBox);
    onDblClick<&frmDocument::AprGrale_DblClick>(AprGrale);
}

void frmDocument::createControls() {
    QFont police = font();
    police.setPointSizeF(8);
    setFont(police);
    createHeader();
    for (int i = 1; i <= 10; ++i)
        createSubjectBlock(i);
    createGeneralBlock();
    createLegend();
    trackAppreciationChanges();
}

void frmDocument::createHeader() {
    Combo1 =
        new forms::ComboBox(this, QStringLiteral("Combo1"), forms::ComboBox::DropDownList, true);
    setTwips(Combo1, 0, 0, 2400, 315);
    // The click that brings the focus to the pupil list goes through eventFilter.
    Combo1->installEventFilter(this);
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    setTwips(Command1, 0, 0, 375, 285);
    TextPrenom = newLockedBox(this, QStringLiteral("TextPrenom"), 1700, 285);
    TextDateNaiss = newLockedBox(this, QStringLiteral("TextDateNaiss"), 1000, 285);
    TextClasse = newLockedBox(this, QStringLiteral("TextClasse"), 975, 285);
}

// Subject block i: its heading, its scale and ticks, then the gauge and its markers above
// them, its average and its appreciation box.
void frmDocument::createSubjectBlock(int i) {
    const QString n = QString::number(i);
    Mat[i] = newLockedBox(this, QStringLiteral("Mat") + n, 2000, 225);
    Mat[i]->setText(kSubjectTitles[static_cast<size_t>(i - 1)]);
    Mat[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Mat[i]->setFrame(false);
    Mat[i]->setFocusPolicy(Qt::NoFocus);
    setSmallFont(Mat[i], 7, true);

    const std::array<std::pair<std::array<forms::Label*, 11>*, QString>, 5> scale = {{
        {&Label2, QStringLiteral(" 0")},
        {&Label3, QStringLiteral("5")},
        {&Label4, QStringLiteral("10")},
        {&Label5, QStringLiteral("15")},
        {&Label6, QStringLiteral("20")},
    }};
    for (size_t k = 0; k < scale.size(); ++k) {
        auto* label = newLabel(this, QStringLiteral("Label") + QString::number(k + 2),
                               scale[k].second, 255, 135, 5.5f);
        forms::setControlIndex(label, i);
        (*scale[k].first)[i] = label;
    }
    Line0[i] = newTick(this, QStringLiteral("Line0"), i);
    Line5[i] = newTick(this, QStringLiteral("Line5"), i);
    Line10[i] = newTick(this, QStringLiteral("Line10"), i);
    Line15[i] = newTick(this, QStringLiteral("Line15"), i);
    Line20[i] = newTick(this, QStringLiteral("Line20"), i);

    Gauge[i] = newGauge(this, QStringLiteral("Gauge") + n, 255, 1005);
    Picture1[i] = newMarker(this, QStringLiteral("Picture1"), i, kVert, 230, 40);
    Picture2[i] = newMarker(this, QStringLiteral("Picture2"), i, kOrange, 230, 40);
    Picture3[i] = newMarker(this, QStringLiteral("Picture3"), i, kBleu, 230, 40);

    lblMoy[i] = newAverage(this, QStringLiteral("lblMoy"));
    forms::setControlIndex(lblMoy[i], i);

    RichTextBox[i] = new forms::RichTextEdit(this, QStringLiteral("RichTextBox"));
    forms::setControlIndex(RichTextBox[i], i);
    setTwips(RichTextBox[i], 0, 0, 3000, i <= 5 ? 555 : 560);
    setSmallFont(RichTextBox[i], 7.5f);
}

// The general block: its scale, gauge and markers, its average and the general appreciation.
void frmDocument::createGeneralBlock() {
    for (int j = 0; j <= 20; ++j) {
        Grad[j] = newTick(this, QStringLiteral("Grad"), j);
        if (j % 5 == 0) {
            Label1[j] =
                newLabel(this, QStringLiteral("Label1"),
                         j == 0 ? QStringLiteral(" 0") : QString::number(j), 255, 135, 5.5f);
            forms::setControlIndex(Label1[j], j);
        }
    }
    Gauge11 = newGauge(this, QStringLiteral("Gauge11"), 375, 2655);
    Gauge[11] = Gauge11;
    PicMax = newMarker(this, QStringLiteral("PicMax"), -1, kVert, 350, 100);
    PicMin = newMarker(this, QStringLiteral("PicMin"), -1, kOrange, 350, 100);
    PicCapaMoy = newMarker(this, QStringLiteral("PicCapaMoy"), -1, kBleu, 350, 100);
    lblMoyGrale = newAverage(this, QStringLiteral("lblMoyGrale"));
    AprGrale = new forms::RichTextEdit(this, QStringLiteral("AprGrale"));
    setTwips(AprGrale, 0, 0, 3975, 1095);
    setSmallFont(AprGrale, 8);
}

// The legend: the three legends that an age completes keep the design's line pitch, their
// age label standing on their last line (225 twips below the top for the second line, 420
// for the third).
void frmDocument::createLegend() {
    LabelMax = newAgeLegend(this, QStringLiteral("LabelMax"), kLegendMaximum, 2055, 375, 225);
    AgeMax = newAge(this, QStringLiteral("AgeMax"));
    LabelNiv = newLegend(this, QStringLiteral("LabelNiv"), kLegendLevel, 2055, 255);
    LblEleve = newLegend(this, QStringLiteral("LblEleve"), QString(), 2175, 500);
    forms::setFontSize(LblEleve, 8);
    forms::setFontBold(LblEleve, true);
    LabelCapa = newAgeLegend(this, QStringLiteral("LabelCapa"), kLegendAverage, 2055, 495, 225);
    AgeMoy = newAge(this, QStringLiteral("AgeMoy"));
    LabelMin = newAgeLegend(this, QStringLiteral("LabelMin"), kLegendMinimum, 1575, 615, 210);
    AgeMin = newAge(this, QStringLiteral("AgeMin"));
}

// Whatever changes an appreciation but the card's own filling is the teacher's change:
// typing, a picked phrase, a colour.
void frmDocument::trackAppreciationChanges() {
    for (int i = 1; i <= 11; ++i) {
        forms::RichTextEdit* box = i <= 10 ? RichTextBox[i] : AprGrale;
        connect(box, &QTextEdit::textChanged, this, [this] {
            if (!remplissage_)
                appreciationsModifiees_ = true;
        });
    }
}

void frmDocument::Form_Load() {
    forms::HourglassCursor sablier;
    restorePlacement(*this, kBilanPlacement);
    Form_Resize();
    // The card opens with the focus on "OK": the teacher's first click on the pupil list
    // enters it, which fills it.
    Command1->setFocus(Qt::OtherFocusReason);
}

void frmDocument::Form_Resize() {
    Session& s = session();
    s.NotesSur10 = readSetting(kFormatNote);
    const bool sur10 = s.NotesSur10;
    const Grid grid(ScaleWidth(), ScaleHeight());

    placeSubjectBlocks(*this, grid);
    placeHeader(*this, grid);
    placeGeneralBlock(*this, grid);

    readIntoSession(kJaugeMax, s.MasqueJaugeMax);
    readIntoSession(kJaugeMin, s.MasqueJaugeMin);
    readIntoSession(kJaugeMoy, s.MasqueJaugeMoy);
    const HiddenMarkers hidden{s.MasqueJaugeMax, s.MasqueJaugeMin, s.MasqueJaugeMoy};

    placeLegend(*this, grid, hidden);
    placeSubjectScales(*this, grid, sur10);
    placeGeneralScale(*this, grid, sur10);
    placeGeneralMaximum(*this, grid, hidden);

    readIntoSession(kMinAcq, s.ValMinAcq);
    readIntoSession(kMoyenneAcq, s.ValMoyenneAcq);
    placeLevelMarkers(*this, grid, sur10, hidden);
}

void frmDocument::retenirCaptionInitiale() {
    if (captionInitiale_.isNull())
        captionInitiale_ = Caption();
}

void frmDocument::viderBilan() {
    const QScopedValueRollback remplissage(remplissage_, true);
    retenirCaptionInitiale();
    TextPrenom->clear();
    TextDateNaiss->clear();
    TextClasse->clear();
    for (int i = 1; i <= 10; ++i) {
        remplir(RichTextBox[i], QString());
        lblMoy[i]->clear();
    }
    remplir(AprGrale, QString());
    lblMoyGrale->clear();
    for (int i = 1; i <= 11; ++i)
        Gauge[i]->setValue(0);
    appreciationsModifiees_ = false;
    // The window no longer names the pupil it stopped showing.
    setCaption(captionInitiale_);
}

void frmDocument::Combo1_GotFocus() {
    if (!peutRemplacerAppreciations()) {
        garderLeBilan();
        return;
    }
    Combo1->Clear();
    try {
        auto base = db::Database::open(session().CheminBase);
        auto requete = base->createQueryDef(kSqlEleves);
        requete.setParameter(QStringLiteral("PidClass"), session().ClasseCourante);
        requete.setParameter(QStringLiteral("PidProf"), static_cast<int>(session().IdProfConnecte));
        auto eleves = requete.openRecordset();
        for (; !eleves->eof(); eleves->moveNext())
            Combo1->AddItem(texte(eleves->field(QStringLiteral("Nom"))));
        eleves->close();
        requete.close();
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const db::DbError*>(&e);
        forms::MsgBox(erreur ? erreur->message() : QString::fromLocal8Bit(e.what()));
    }
    viderBilan();
}

void frmDocument::Command1_Click() {
    forms::HourglassCursor sablier;
    const QScopedValueRollback remplissage(remplissage_, true);
    retenirCaptionInitiale();
    Session& s = session();
    bool erreurMontree = false; // a database failure is reported once per load
    auto montrer = [&](const QString& message) { montrerUneFois(message, erreurMontree); };
    auto signaler = [&](const std::exception& e) {
        const auto* erreur = dynamic_cast<const db::DbError*>(&e);
        montrer(erreur ? erreur->message() : QString::fromLocal8Bit(e.what()));
    };

    s.NotesSur10 = readSetting(kFormatNote);

    // The load fills the card from what it shows: a name that matches no pupil keeps the
    // header, with no pupil id.
    ReportCard card = reportCard();
    card.pupilId = 0;
    try {
        if (loadPupil(card))
            showPupil(card);
    } catch (const std::exception& e) {
        signaler(e);
    }
    idEleve_ = card.pupilId;
    if (card.pupilId > 32767 || card.pupilId < 0) {
        forms::MsgBox(QStringLiteral("Le numéro de l'élève %1 dépasse 32767 : ses moyennes et ses "
                                     "appréciations ne peuvent pas être chargées.")
                          .arg(card.pupilId));
        card.pupilId = 0;
    }
    s.IdEleveCourant = static_cast<int16_t>(card.pupilId);

    for (size_t i = 0; i < kCoefficients.size(); ++i)
        s.CoefMatiere[i] = readSetting(kCoefficients[i]);
    loadAverages(card, montrer);
    card.legendName = card.firstName + QStringLiteral(" ") + card.familyName;
    card.ages = ageText(card.birthDate);
    showResults(card);

    try {
        // A saved row replaces every box: the card then shows what is stored. Without one,
        // the boxes keep what the teacher typed, still to be saved.
        if (chargerAppreciations())
            appreciationsModifiees_ = false;
    } catch (const std::exception& e) {
        signaler(e);
    }

    const QString trimestre = CalcTrimEnCour(s.DebutPeriode);
    if (s.FlagOptionDuree)
        setCaption(card.familyName + QStringLiteral(" ") + card.firstName +
                   QStringLiteral("     du ") + formats::formatDate(s.DateDebutPerso) +
                   QStringLiteral(" au ") + formats::formatDate(s.DateFinPerso));
    else
        setCaption(card.familyName + QStringLiteral(" ") + card.firstName +
                   QStringLiteral("        ") + trimestre);
}

ReportCard frmDocument::reportCard() const {
    ReportCard card;
    card.pupilId = idEleve_;
    card.familyName = Combo1->Text();
    card.firstName = TextPrenom->text();
    card.birthDate = TextDateNaiss->text();
    card.className = TextClasse->text();
    for (int i = 1; i <= 10; ++i) {
        card.subjects[i - 1] = {lblMoy[i]->text(), Gauge[i]->Value()};
        card.appreciations[i - 1] = ColouredText::of(*RichTextBox[i]);
    }
    card.general = {lblMoyGrale->text(), Gauge11->Value()};
    card.legendName = LblEleve->text();
    card.ages = AgeMin->text(); // the three age labels show the same text
    card.generalAppreciation = ColouredText::of(*AprGrale);
    return card;
}

void frmDocument::showPupil(const ReportCard& card) {
    TextPrenom->setText(card.firstName);
    TextDateNaiss->setText(card.birthDate);
    TextClasse->setText(card.className);
}

// The averages, their gauges and the legend of a load. A subject without marks shows the
// placeholder in its box; a subject with marks loses it.
void frmDocument::showResults(const ReportCard& card) {
    const int maximum = session().NotesSur10 ? 100 : 200;
    for (int i = 1; i <= 11; ++i)
        Gauge[i]->setMax(maximum);
    for (int i = 1; i <= 10; ++i) {
        const AverageResult& subject = card.subjects[i - 1];
        Gauge[i]->setValue(subject.gauge);
        lblMoy[i]->setText(subject.caption);
        if (subject.caption == QLatin1String("N/A"))
            remplir(RichTextBox[i], kPasDeNotes, forms::kColorBlue);
        else if (RichTextBox[i]->text() == kPasDeNotes)
            remplir(RichTextBox[i], QString());
    }
    Gauge11->setValue(card.general.gauge);
    lblMoyGrale->setText(card.general.caption);

    LblEleve->setText(card.legendName);
    AgeMin->setText(card.ages);
    AgeMax->setText(card.ages);
    AgeMoy->setText(card.ages);
}

// The appreciations saved for the pupil and the trimester, when there are any; true when
// a saved row was found.
bool frmDocument::chargerAppreciations() {
    const Session& s = session();
    auto base = db::Database::open(s.CheminBase);
    auto requete = base->createQueryDef(kSqlBilan);
    requete.setParameter(QStringLiteral("ID"), static_cast<int>(s.IdEleveCourant));
    requete.setParameter(QStringLiteral("Trim"), s.TrimestreChoisi);
    auto bilan = requete.openRecordset();
    if (bilan->eof()) {
        bilan->close();
        requete.close();
        return false;
    }
    // A saved row replaces every box: changes typed since the last load are asked about
    // first, so that a reload (the refresh after marks or options change) never wipes them
    // unasked. Once they are saved, the row is read again.
    if (appreciationsModifiees_) {
        bilan->close();
        requete.close();
        if (!peutRemplacerAppreciations())
            return false;
        appreciationsModifiees_ = false;
        return chargerAppreciations();
    }

    auto decoder = [](forms::RichTextEdit* box, const QString& stocke) {
        remplir(box, stocke);
        const int fait = FormaterAppreciation(*box, stocke);
        box->document()->markContentsDirty(0, box->document()->characterCount());
        if (fait != 1)
            forms::MsgBox(kMsgProblemeFormatage);
    };
    for (int c = 0; c < bilan->fieldCount(); ++c) {
        const QString champ = bilan->fieldName(c);
        if (champ.compare(QLatin1String("id_eleve"), Qt::CaseInsensitive) == 0 ||
            champ.compare(QLatin1String("Generale"), Qt::CaseInsensitive) == 0 ||
            champ.compare(QLatin1String("Trim"), Qt::CaseInsensitive) == 0)
            continue;
        const int i = numeroFinal(champ);
        if (i < 1 || i > 10)
            continue;
        forms::RichTextEdit* box = RichTextBox[i];
        if (lblMoy[i]->text() == QLatin1String("N/A")) {
            remplir(box, kPasDeNotes, forms::kColorBlue);
            continue;
        }
        const QString stocke = texte(bilan->field(c));
        if (stocke.isEmpty() || stocke == kPlaceholderStocke)
            remplir(box, QString());
        else
            decoder(box, stocke);
    }
    const QString generale = texte(bilan->field(QStringLiteral("Generale")));
    if (generale.isEmpty())
        remplir(AprGrale, QString());
    else
        decoder(AprGrale, generale);
    bilan->close();
    requete.close();
    return true;
}

bool frmDocument::peutRemplacerAppreciations() {
    if (!appreciationsModifiees_)
        return true;
    switch (demanderEnregistrement()) {
    case forms::MsgResult::Yes:
        return enregistrer();
    case forms::MsgResult::No:
        return true;
    default:
        return false;
    }
}

forms::MsgResult frmDocument::demanderEnregistrement() {
    return forms::MsgBox(QStringLiteral("Voulez vous enregistrer les modifications du bilan de ") +
                             Combo1->Text() + QStringLiteral(" ?"),
                         forms::MsgButtons::YesNoCancel);
}

// The report card save on this card; false when something could not be stored.
bool frmDocument::enregistrer() {
    bool enregistre = true;
    if (enregistrementVerifie())
        enregistre = enregistrementVerifie()(this);
    else if (reportCardCommands().save)
        reportCardCommands().save(this);
    if (enregistre)
        marquerEnregistre();
    return enregistre;
}

// The pupil list is not entered after all: the focus goes back where it was, and the click
// that brought the focus to the list, if a click did, opens no drop-down.
void frmDocument::garderLeBilan() {
    QWidget* avant = PreviousControl();
    if (!avant || avant == Combo1 || !avant->isEnabled() || !avant->isVisible())
        avant = Command1;
    avant->setFocus(Qt::OtherFocusReason);
    clicListeIgnore_ = true;
    QTimer::singleShot(0, this, [this] { clicListeIgnore_ = false; });
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    if (clicListeIgnore_ && watched == Combo1 && event->type() == QEvent::MouseButtonPress) {
        clicListeIgnore_ = false;
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmDocument::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // Asked on every close, whether or not anything changed.
    const forms::MsgResult reponse = demanderEnregistrement();
    if (reponse == forms::MsgResult::Cancel)
        cancel = true;
    else if (reponse == forms::MsgResult::Yes)
        cancel = !enregistrer();
}

void frmDocument::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    savePlacement(*this, kBilanPlacement);
}

void frmDocument::RichTextBox_DblClick(int index) {
    InsererAppreciation(*RichTextBox[index], this);
}

void frmDocument::AprGrale_DblClick() {
    InsererAppreciation(*AprGrale, this);
}

} // namespace ovane
