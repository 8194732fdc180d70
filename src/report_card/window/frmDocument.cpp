#include "report_card/window/frmDocument.h"

#include "report_card/window/appreciation_insertion.h"
#include "report_card/window/card_layout.h"
#include "report_card/window/legend_label.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "report_card/compute/appreciation.h"
#include "report_card/compute/averages.h"
#include "report_card/compute/card_results.h"
#include "report_card/compute/report_card.h"
#include "report_card/compute/saved_card_query.h"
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

namespace ovane {

namespace {

using forms::setTwips;

// Each pupil once, also when the file holds the class twice (no key on CLASSES.id_classe).
const QString kSqlPupilList = QStringLiteral(
    "PARAMETERS PidClass Text, PidProf Long; SELECT DISTINCT eleves.Nom, eleves.Prénom, "
    "eleves.[date de naissance], eleves.id_classe, CLASSES.id_prof FROM eleves INNER JOIN "
    "CLASSES ON eleves.id_classe = CLASSES.id_classe WHERE (((eleves.id_classe)=[PidClass]) AND "
    "((CLASSES.id_prof)=[PidProf]));");

const QString kSqlClassPupils = QStringLiteral(
    "PARAMETERS PidClass Text; SELECT eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
    "eleves.id_classe, eleves.id_eleve From eleves WHERE (((eleves.id_classe)=[PidClass]));");

constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kOrange = 0x0080C0FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kBlack = 0;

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
    line->setBorderColor(kBlack);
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
LegendLabel* newAgeLegend(QWidget* card, const QString& name, const QString& caption, float width,
                          float height, float lineHeight) {
    auto* label = new LegendLabel(card, name, caption, lineHeight);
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

// A hide flag or a level of the settings; the session value stays as it was when the stored
// text is not a whole number.
template <class Setting, class Value> void readIntoSession(const Setting& setting, Value& value) {
    if (const auto stored = tryReadSetting(setting))
        value = *stored;
}

QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// The subject number at the end of a control's or a field's name: its last character, or 10.
int subjectNumberAtEnd(const QString& name) {
    if (name.endsWith(QLatin1String("10")))
        return 10;
    return name.right(1).toInt();
}

// Puts a text into an appreciation box and has the whole box laid out again: the widget
// does not always repaint its first line after a change of its block format while shown.
void fillBox(forms::RichTextEdit* box, const QString& text, int32_t color = forms::kColorBlack) {
    box->setText(text, color);
    box->document()->markContentsDirty(0, box->document()->characterCount());
}

// A stored appreciation shown in its colours; a text that cannot be coloured is said.
void decodeInto(forms::RichTextEdit* box, const QString& stored) {
    fillBox(box, stored);
    const int done = FormaterAppreciation(*box, stored);
    box->document()->markContentsDirty(0, box->document()->characterCount());
    if (done != 1)
        forms::MsgBox(kMsgFormattingProblem);
}

void showOnce(const QString& message, bool& alreadyShown) {
    if (alreadyShown)
        return;
    alreadyShown = true;
    forms::MsgBox(message);
}

// The pupil chosen in the list: the first of the class whose family name is exactly the
// card's. Fills the card's pupil id and header; false when no pupil has that name.
bool loadPupil(ReportCard& card) {
    auto database = db::Database::open(session().CheminBase);
    auto query = database->createQueryDef(kSqlClassPupils);
    query.setParameter(QStringLiteral("PidClass"), session().ClasseCourante);
    auto pupils = query.openRecordset();
    bool found = false;
    for (; !pupils->eof(); pupils->moveNext()) {
        if (textOf(pupils->field(QStringLiteral("Nom"))) != card.familyName)
            continue;
        const QString firstName = textOf(pupils->field(QStringLiteral("Prénom")));
        const QVariant birthDate = pupils->field(QStringLiteral("date de naissance"));
        const QString schoolClass = textOf(pupils->field(QStringLiteral("id_classe")));
        const int32_t id = pupils->field(QStringLiteral("id_eleve")).toInt();
        card.firstName = firstName;
        card.birthDate = birthDate.isNull() ? QString() : formats::formatDate(birthDate.toDate());
        card.className = schoolClass;
        card.pupilId = id;
        found = true;
        break;
    }
    pupils->close();
    query.close();
    return found;
}

// The age text of a birth date as the header shows it; "" without a date.
QString ageText(const QString& birthDate) {
    if (birthDate.isEmpty())
        return QString();
    const auto date = formats::parseDate(birthDate);
    return date ? CalcAge(*date) : QString();
}

} // namespace

std::function<bool(QWidget*)>& frmDocument::checkedSave() {
    static std::function<bool(QWidget*)> save;
    return save;
}

frmDocument::frmDocument(QWidget* parent)
    : Form(QStringLiteral("frmDocument"), forms::FormKind::MdiChild, parent) {
    createControls();
    onClick<&frmDocument::Command1_Click>(ui_.Command1);
    onGotFocus<&frmDocument::Combo1_GotFocus>(ui_.Combo1);
    onDblClick<&frmDocument::RichTextBox_DblClick>(ui_.RichTextBox);
    onDblClick<&frmDocument::AprGrale_DblClick>(ui_.AprGrale);
}

void frmDocument::createControls() {
    QFont cardFont = font();
    cardFont.setPointSizeF(8);
    setFont(cardFont);
    createHeader();
    for (int i = 1; i <= 10; ++i)
        createSubjectBlock(i);
    createGeneralBlock();
    createLegend();
    trackAppreciationChanges();
}

void frmDocument::createHeader() {
    ui_.Combo1 =
        new forms::ComboBox(this, QStringLiteral("Combo1"), forms::ComboBox::DropDownList, true);
    setTwips(ui_.Combo1, 0, 0, kPupilListWidth, 315);
    // The click that brings the focus to the pupil list goes through eventFilter.
    ui_.Combo1->installEventFilter(this);
    ui_.Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    setTwips(ui_.Command1, 0, 0, kOkWidth, 285);
    ui_.TextPrenom = newLockedBox(this, QStringLiteral("TextPrenom"), kFirstNameWidth, 285);
    ui_.TextDateNaiss = newLockedBox(this, QStringLiteral("TextDateNaiss"), kBirthDateWidth, 285);
    ui_.TextClasse = newLockedBox(this, QStringLiteral("TextClasse"), kClassWidth, 285);
}

// Subject block i: its heading, its scale and ticks, then the gauge and its markers above
// them, its average and its appreciation box.
void frmDocument::createSubjectBlock(int i) {
    const QString n = QString::number(i);
    ui_.Mat[i] = newLockedBox(this, QStringLiteral("Mat") + n, kHeadingWidth, 225);
    ui_.Mat[i]->setText(kSubjectTitles[static_cast<size_t>(i - 1)]);
    ui_.Mat[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui_.Mat[i]->setFrame(false);
    ui_.Mat[i]->setFocusPolicy(Qt::NoFocus);
    setSmallFont(ui_.Mat[i], 7, true);

    const std::array<std::pair<std::array<forms::Label*, 11>*, QString>, 5> scale = {{
        {&ui_.Label2, QStringLiteral(" 0")},
        {&ui_.Label3, QStringLiteral("5")},
        {&ui_.Label4, QStringLiteral("10")},
        {&ui_.Label5, QStringLiteral("15")},
        {&ui_.Label6, QStringLiteral("20")},
    }};
    for (size_t k = 0; k < scale.size(); ++k) {
        auto* label = newLabel(this, QStringLiteral("Label") + QString::number(k + 2),
                               scale[k].second, 255, 135, 5.5f);
        forms::setControlIndex(label, i);
        (*scale[k].first)[i] = label;
    }
    ui_.Line0[i] = newTick(this, QStringLiteral("Line0"), i);
    ui_.Line5[i] = newTick(this, QStringLiteral("Line5"), i);
    ui_.Line10[i] = newTick(this, QStringLiteral("Line10"), i);
    ui_.Line15[i] = newTick(this, QStringLiteral("Line15"), i);
    ui_.Line20[i] = newTick(this, QStringLiteral("Line20"), i);

    ui_.Gauge[i] = newGauge(this, QStringLiteral("Gauge") + n, 255, 1005);
    ui_.Picture1[i] = newMarker(this, QStringLiteral("Picture1"), i, kGreen, 230, 40);
    ui_.Picture2[i] = newMarker(this, QStringLiteral("Picture2"), i, kOrange, 230, 40);
    ui_.Picture3[i] = newMarker(this, QStringLiteral("Picture3"), i, kBlue, 230, 40);

    ui_.lblMoy[i] = newAverage(this, QStringLiteral("lblMoy"));
    forms::setControlIndex(ui_.lblMoy[i], i);

    ui_.RichTextBox[i] = new forms::RichTextEdit(this, QStringLiteral("RichTextBox"));
    forms::setControlIndex(ui_.RichTextBox[i], i);
    setTwips(ui_.RichTextBox[i], 0, 0, 3000, appreciationBoxHeight(i));
    setSmallFont(ui_.RichTextBox[i], 7.5f);
}

// The general block: its scale, gauge and markers, its average and the general appreciation.
void frmDocument::createGeneralBlock() {
    for (int j = 0; j <= 20; ++j) {
        ui_.Grad[j] = newTick(this, QStringLiteral("Grad"), j);
        if (j % 5 == 0) {
            ui_.Label1[j] =
                newLabel(this, QStringLiteral("Label1"),
                         j == 0 ? QStringLiteral(" 0") : QString::number(j), 255, 135, 5.5f);
            forms::setControlIndex(ui_.Label1[j], j);
        }
    }
    ui_.Gauge11 = newGauge(this, QStringLiteral("Gauge11"), 375, 2655);
    ui_.Gauge[11] = ui_.Gauge11;
    ui_.PicMax = newMarker(this, QStringLiteral("PicMax"), -1, kGreen, 350, 100);
    ui_.PicMin = newMarker(this, QStringLiteral("PicMin"), -1, kOrange, 350, 100);
    ui_.PicCapaMoy = newMarker(this, QStringLiteral("PicCapaMoy"), -1, kBlue, 350, 100);
    ui_.lblMoyGrale = newAverage(this, QStringLiteral("lblMoyGrale"));
    ui_.AprGrale = new forms::RichTextEdit(this, QStringLiteral("AprGrale"));
    setTwips(ui_.AprGrale, 0, 0, 3975, 1095);
    setSmallFont(ui_.AprGrale, 8);
}

// The legend: the three legends that an age completes keep the design's line pitch, their
// age label standing on their last line (225 twips below the top for the second line, 420
// for the third).
void frmDocument::createLegend() {
    ui_.LabelMax = newAgeLegend(this, QStringLiteral("LabelMax"), kLegendMaximum, 2055, 375, 225);
    ui_.AgeMax = newAge(this, QStringLiteral("AgeMax"));
    ui_.LabelNiv = newLegend(this, QStringLiteral("LabelNiv"), kLegendLevel, 2055, 255);
    ui_.LblEleve = newLegend(this, QStringLiteral("LblEleve"), QString(), 2175, 500);
    forms::setFontSize(ui_.LblEleve, 8);
    forms::setFontBold(ui_.LblEleve, true);
    ui_.LabelCapa = newAgeLegend(this, QStringLiteral("LabelCapa"), kLegendAverage, 2055, 495, 225);
    ui_.AgeMoy = newAge(this, QStringLiteral("AgeMoy"));
    ui_.LabelMin = newAgeLegend(this, QStringLiteral("LabelMin"), kLegendMinimum, 1575, 615, 210);
    ui_.AgeMin = newAge(this, QStringLiteral("AgeMin"));
    // The legend lies beneath the other controls, so that a box or the general gauge the grid
    // brings over a caption's blank end shows whole and takes its own clicks.
    for (QWidget* legend : {ui_.LabelMax, ui_.AgeMax, ui_.LabelNiv, ui_.LblEleve, ui_.LabelCapa,
                            ui_.AgeMoy, ui_.LabelMin, ui_.AgeMin})
        legend->lower();
}

// Whatever changes an appreciation but the card's own filling is the teacher's change:
// typing, a picked phrase, a colour.
void frmDocument::trackAppreciationChanges() {
    for (int i = 1; i <= 11; ++i) {
        forms::RichTextEdit* box = i <= 10 ? ui_.RichTextBox[i] : ui_.AprGrale;
        connect(box, &QTextEdit::textChanged, this, [this] {
            if (!filling_)
                appreciationsChanged_ = true;
        });
    }
}

void frmDocument::Form_Load() {
    forms::HourglassCursor hourglass;
    restorePlacement(*this, kBilanPlacement);
    Form_Resize();
    // The card opens with the focus on "OK": the teacher's first click on the pupil list
    // enters it, which fills it.
    ui_.Command1->setFocus(Qt::OtherFocusReason);
}

void frmDocument::Form_Resize() {
    Session& s = session();
    s.NotesSur10 = readSetting(kFormatNote);
    readIntoSession(kJaugeMax, s.MasqueJaugeMax);
    readIntoSession(kJaugeMin, s.MasqueJaugeMin);
    readIntoSession(kJaugeMoy, s.MasqueJaugeMoy);
    readIntoSession(kMinAcq, s.ValMinAcq);
    readIntoSession(kMoyenneAcq, s.ValMoyenneAcq);
    layOutCard(*this, ui_,
               {s.NotesSur10, s.MasqueJaugeMax, s.MasqueJaugeMin, s.MasqueJaugeMoy, s.ValMinAcq,
                s.ValMoyenneAcq});
}

void frmDocument::rememberInitialCaption() {
    if (initialCaption_.isNull())
        initialCaption_ = Caption();
}

void frmDocument::clearCard() {
    const QScopedValueRollback filling(filling_, true);
    rememberInitialCaption();
    ui_.TextPrenom->clear();
    ui_.TextDateNaiss->clear();
    ui_.TextClasse->clear();
    for (int i = 1; i <= 10; ++i) {
        fillBox(ui_.RichTextBox[i], QString());
        ui_.lblMoy[i]->clear();
    }
    fillBox(ui_.AprGrale, QString());
    ui_.lblMoyGrale->clear();
    for (int i = 1; i <= 11; ++i)
        ui_.Gauge[i]->setValue(0);
    appreciationsChanged_ = false;
    // The window no longer names the pupil it stopped showing.
    setCaption(initialCaption_);
}

void frmDocument::Combo1_GotFocus() {
    if (!mayReplaceAppreciations()) {
        keepCard();
        return;
    }
    ui_.Combo1->Clear();
    try {
        auto database = db::Database::open(session().CheminBase);
        auto query = database->createQueryDef(kSqlPupilList);
        query.setParameter(QStringLiteral("PidClass"), session().ClasseCourante);
        query.setParameter(QStringLiteral("PidProf"), static_cast<int>(session().IdProfConnecte));
        auto pupils = query.openRecordset();
        for (; !pupils->eof(); pupils->moveNext())
            ui_.Combo1->AddItem(textOf(pupils->field(QStringLiteral("Nom"))));
        pupils->close();
        query.close();
    } catch (const std::exception& e) {
        forms::MsgBox(db::userMessage(e));
    }
    clearCard();
}

void frmDocument::Command1_Click() {
    forms::HourglassCursor hourglass;
    const QScopedValueRollback filling(filling_, true);
    rememberInitialCaption();
    bool errorShown = false; // a database failure is reported once per load
    const ShowError showError = [&](const QString& message) { showOnce(message, errorShown); };

    session().NotesSur10 = readSetting(kFormatNote);
    ReportCard card = loadChosenPupil(showError);
    loadResults(card, showError);
    try {
        // A saved row replaces every box: the card then shows what is stored. Without one,
        // the boxes keep what the teacher typed, still to be saved.
        if (loadAppreciations())
            appreciationsChanged_ = false;
    } catch (const std::exception& e) {
        showError(db::userMessage(e));
    }
    showPeriodInCaption(card);
}

// The pupil chosen in the list, in the header, and as the session's IdEleveCourant. The load
// fills the card from what it shows: a name that matches no pupil keeps the header, with no
// pupil id.
ReportCard frmDocument::loadChosenPupil(const ShowError& showError) {
    ReportCard card = reportCard();
    card.pupilId = 0;
    try {
        if (loadPupil(card))
            showPupil(card);
    } catch (const std::exception& e) {
        showError(db::userMessage(e));
    }
    pupilId_ = card.pupilId;
    if (card.pupilId > 32767 || card.pupilId < 0) {
        forms::MsgBox(QStringLiteral("Le numéro de l'élève %1 dépasse 32767 : ses moyennes et ses "
                                     "appréciations ne peuvent pas être chargées.")
                          .arg(card.pupilId));
        card.pupilId = 0;
    }
    session().IdEleveCourant = static_cast<int16_t>(card.pupilId);
    return card;
}

// The averages with the coefficients of the settings, the legend, and their display.
void frmDocument::loadResults(ReportCard& card, const ShowError& showError) {
    // Each date of the period in no trimester is reported, then a failure to read the
    // subject's marks, subject after subject.
    const CardResults results = computeCardResults(session().IdEleveCourant);
    for (size_t i = 0; i < results.subjects.size(); ++i) {
        const SubjectLoad& subject = results.subjects[i];
        for (int k = 0; k < subject.datesInNoTrimester; ++k)
            forms::MsgBox(kMsgPbCalcTrimEnCour);
        if (!subject.error.isEmpty())
            showError(subject.error);
        card.subjects[i] = subject.result;
    }
    card.general = results.general;
    card.legendName = card.firstName + QStringLiteral(" ") + card.familyName;
    card.ages = ageText(card.birthDate);
    showResults(card);
}

// The window names the pupil and the period: the custom one, or the trimester.
void frmDocument::showPeriodInCaption(const ReportCard& card) {
    const Session& s = session();
    const QString trimester = CalcTrimEnCour(s.DebutPeriode);
    if (trimester == kNoTrimester)
        forms::MsgBox(kMsgPbCalcTrimEnCour);
    if (s.FlagOptionDuree)
        setCaption(card.familyName + QStringLiteral(" ") + card.firstName +
                   QStringLiteral("     du ") + formats::formatDate(s.DateDebutPerso) +
                   QStringLiteral(" au ") + formats::formatDate(s.DateFinPerso));
    else
        setCaption(card.familyName + QStringLiteral(" ") + card.firstName +
                   QStringLiteral("        ") + trimester);
}

ReportCard frmDocument::reportCard() const {
    ReportCard card;
    card.pupilId = pupilId_;
    card.familyName = ui_.Combo1->Text();
    card.firstName = ui_.TextPrenom->text();
    card.birthDate = ui_.TextDateNaiss->text();
    card.className = ui_.TextClasse->text();
    for (int i = 1; i <= 10; ++i) {
        card.subjects[i - 1] = {ui_.lblMoy[i]->text(), ui_.Gauge[i]->Value()};
        card.appreciations[i - 1] = ColouredText::of(*ui_.RichTextBox[i]);
    }
    card.general = {ui_.lblMoyGrale->text(), ui_.Gauge11->Value()};
    card.legendName = ui_.LblEleve->text();
    card.ages = ui_.AgeMin->text(); // the three age labels show the same text
    card.generalAppreciation = ColouredText::of(*ui_.AprGrale);
    return card;
}

void frmDocument::showPupil(const ReportCard& card) {
    ui_.TextPrenom->setText(card.firstName);
    ui_.TextDateNaiss->setText(card.birthDate);
    ui_.TextClasse->setText(card.className);
}

// The averages, their gauges and the legend of a load. A subject without marks shows the
// placeholder in its box; a subject with marks loses it.
void frmDocument::showResults(const ReportCard& card) {
    showGaugesOnScale(session().NotesSur10);
    for (int i = 1; i <= 10; ++i) {
        const AverageResult& subject = card.subjects[i - 1];
        ui_.Gauge[i]->setValue(subject.gauge);
        ui_.lblMoy[i]->setText(subject.caption);
        if (subject.caption == QLatin1String("N/A"))
            fillBox(ui_.RichTextBox[i], kNoMarksPlaceholder, forms::kColorBlue);
        else if (ui_.RichTextBox[i]->text() == kNoMarksPlaceholder)
            fillBox(ui_.RichTextBox[i], QString());
    }
    ui_.Gauge11->setValue(card.general.gauge);
    ui_.lblMoyGrale->setText(card.general.caption);

    ui_.LblEleve->setText(card.legendName);
    ui_.AgeMin->setText(card.ages);
    ui_.AgeMax->setText(card.ages);
    ui_.AgeMoy->setText(card.ages);
}

// The appreciations saved for the pupil and the trimester, when there are any; true when
// a saved row was found.
bool frmDocument::loadAppreciations() {
    const Session& s = session();
    auto database = db::Database::open(s.CheminBase);
    auto query = database->createQueryDef(kSqlSavedCard);
    query.setParameter(QStringLiteral("ID"), static_cast<int>(s.IdEleveCourant));
    query.setParameter(QStringLiteral("Trim"), s.TrimestreChoisi);
    auto savedRow = query.openRecordset();
    if (savedRow->eof()) {
        savedRow->close();
        query.close();
        return false;
    }
    // A saved row replaces every box: changes typed since the last load are asked about
    // first, so that a reload (the refresh after marks or options change) never wipes them
    // unasked. Once they are saved, the row is read again.
    if (appreciationsChanged_) {
        savedRow->close();
        query.close();
        if (!mayReplaceAppreciations())
            return false;
        appreciationsChanged_ = false;
        return loadAppreciations();
    }
    showSavedRow(*savedRow);
    savedRow->close();
    query.close();
    return true;
}

// Each subject's field fills the box of the subject its name ends with; a subject without
// marks keeps its placeholder.
void frmDocument::showSavedRow(db::Recordset& savedRow) {
    for (int c = 0; c < savedRow.fieldCount(); ++c) {
        const QString field = savedRow.fieldName(c);
        if (field.compare(QLatin1String("id_eleve"), Qt::CaseInsensitive) == 0 ||
            field.compare(QLatin1String("Generale"), Qt::CaseInsensitive) == 0 ||
            field.compare(QLatin1String("Trim"), Qt::CaseInsensitive) == 0)
            continue;
        const int i = subjectNumberAtEnd(field);
        if (i < 1 || i > 10)
            continue;
        forms::RichTextEdit* box = ui_.RichTextBox[i];
        if (ui_.lblMoy[i]->text() == QLatin1String("N/A")) {
            fillBox(box, kNoMarksPlaceholder, forms::kColorBlue);
            continue;
        }
        const QString stored = textOf(savedRow.field(c));
        if (stored.isEmpty() || stored == kStoredPlaceholder)
            fillBox(box, QString());
        else
            decodeInto(box, stored);
    }
    const QString general = textOf(savedRow.field(QStringLiteral("Generale")));
    if (general.isEmpty())
        fillBox(ui_.AprGrale, QString());
    else
        decodeInto(ui_.AprGrale, general);
}

bool frmDocument::mayReplaceAppreciations() {
    if (!appreciationsChanged_)
        return true;
    switch (askToSave()) {
    case forms::MsgResult::Yes:
        return save();
    case forms::MsgResult::No:
        return true;
    default:
        return false;
    }
}

forms::MsgResult frmDocument::askToSave() {
    const QString name = ui_.Combo1->Text();
    // With no pupil chosen, the question names none rather than a blank.
    const QString question =
        name.trimmed().isEmpty()
            ? QStringLiteral("Voulez vous enregistrer les modifications du bilan ?")
            : QStringLiteral("Voulez vous enregistrer les modifications du bilan de ") + name +
                  QStringLiteral(" ?");
    return forms::MsgBox(question, forms::MsgButtons::YesNoCancel);
}

// The report card save on this card; false when something could not be stored.
bool frmDocument::save() {
    bool saved = true;
    if (checkedSave())
        saved = checkedSave()(this);
    else if (reportCardCommands().save)
        reportCardCommands().save(this);
    if (saved)
        markSaved();
    return saved;
}

// The pupil list is not entered after all: the focus goes back where it was, and the click
// that brought the focus to the list, if a click did, opens no drop-down.
void frmDocument::keepCard() {
    QWidget* previous = PreviousControl();
    if (!previous || previous == ui_.Combo1 || !previous->isEnabled() || !previous->isVisible())
        previous = ui_.Command1;
    previous->setFocus(Qt::OtherFocusReason);
    ignoreListClick_ = true;
    QTimer::singleShot(0, this, [this] { ignoreListClick_ = false; });
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    if (ignoreListClick_ && watched == ui_.Combo1 && event->type() == QEvent::MouseButtonPress) {
        ignoreListClick_ = false;
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmDocument::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // Asked on every close, whether or not anything changed.
    const forms::MsgResult answer = askToSave();
    if (answer == forms::MsgResult::Cancel)
        cancel = true;
    else if (answer == forms::MsgResult::Yes)
        cancel = !save();
}

void frmDocument::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    savePlacement(*this, kBilanPlacement);
}

void frmDocument::leaveCaretsAsEncoded() {
    for (int i = 1; i <= 10; ++i)
        moveCaretAsCoded(*ui_.RichTextBox[i]);
    moveCaretAsCoded(*ui_.AprGrale);
}

void frmDocument::showGaugesOnScale(bool outOf10) {
    for (int i = 1; i <= 11; ++i)
        ui_.Gauge[i]->setMax(outOf10 ? 100 : 200);
}

void frmDocument::leaveCaretsAt(const std::array<std::optional<int>, 11>& positions) {
    for (int i = 1; i <= 11; ++i) {
        forms::RichTextEdit* box = i <= 10 ? ui_.RichTextBox[i] : ui_.AprGrale;
        box->setFocus();
        if (const std::optional<int> position = positions[static_cast<size_t>(i - 1)])
            box->setSelStart(*position);
    }
}

void frmDocument::RichTextBox_DblClick(int index) {
    InsererAppreciation(*ui_.RichTextBox[index], this);
}

void frmDocument::AprGrale_DblClick() {
    InsererAppreciation(*ui_.AprGrale, this);
}

} // namespace ovane
