#include "report_card/window/frm_document.h"

#include "report_card/window/inserer_appreciation.h"
#include "report_card/window/libelle_legende.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "report_card/compute/appreciation.h"
#include "report_card/compute/averages.h"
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
#include <stdexcept>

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

// Positions on the layout grid are 16-bit integers: a value out of range is refused, and the
// placement that needed it is skipped.
int16_t i16(long long value) {
    if (value < -32768 || value > 32767)
        throw std::overflow_error("position hors limites");
    return static_cast<int16_t>(value);
}

// A number rounded half to even, as a 16-bit integer.
int16_t i16(double value) {
    const auto v = formats::toInt16(value);
    if (!v)
        throw std::overflow_error("position hors limites");
    return *v;
}

// Runs one placement of the layout; a failure skips it silently.
template <class F> void etape(F&& placement) {
    try {
        placement();
    } catch (const std::exception&) {
    }
}

// Moves a control, keeping its size.
void deplacer(QWidget* control, double left, double top) {
    setTwips(control, static_cast<float>(left), static_cast<float>(top), forms::twipsWidth(control),
             forms::twipsHeight(control));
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

} // namespace

const std::array<QString, 10>& frmDocument::titresMatieres() {
    static const std::array<QString, 10> titres = {
        QStringLiteral("FRANCAIS"),           QStringLiteral("MATHEMATIQUE"),
        QStringLiteral("TRANSVERSAL"),        QStringLiteral("HISTOIRE"),
        QStringLiteral("GEOGRAPHIE"),         QStringLiteral("SCIENCES NATURELLES"),
        QStringLiteral("EDUCATION CIVIQUE"),  QStringLiteral("E.P.S"),
        QStringLiteral("EDUCATION MUSICALE"), QStringLiteral("ART PLASTIQUE")};
    return titres;
}

std::function<bool(QWidget*)>& frmDocument::enregistrementVerifie() {
    static std::function<bool(QWidget*)> enregistrement;
    return enregistrement;
}

frmDocument::frmDocument(QWidget* parent)
    : Form(QStringLiteral("frmDocument"), forms::FormKind::MdiChild, parent) {
    creerControles();
    onClick<&frmDocument::Command1_Click>(Command1);
    onGotFocus<&frmDocument::Combo1_GotFocus>(Combo1);
    onDblClick<&frmDocument::RichTextBox1_DblClick>(RichTextBox[1]);
    onDblClick<&frmDocument::RichTextBox2_DblClick>(RichTextBox[2]);
    onDblClick<&frmDocument::RichTextBox3_DblClick>(RichTextBox[3]);
    onDblClick<&frmDocument::RichTextBox4_DblClick>(RichTextBox[4]);
    onDblClick<&frmDocument::RichTextBox5_DblClick>(RichTextBox[5]);
    onDblClick<&frmDocument::RichTextBox6_DblClick>(RichTextBox[6]);
    onDblClick<&frmDocument::RichTextBox7_DblClick>(RichTextBox[7]);
    onDblClick<&frmDocument::RichTextBox8_DblClick>(RichTextBox[8]);
    onDblClick<&frmDocument::RichTextBox9_DblClick>(RichTextBox[9]);
    onDblClick<&frmDocument::RichTextBox10_DblClick>(RichTextBox[10]);
    onDblClick<&frmDocument::AprGrale_DblClick>(AprGrale);
}

void frmDocument::creerControles() {
    using namespace forms;
    QFont police = font();
    police.setPointSizeF(8);
    setFont(police);

    auto petit = [](QWidget* w, float points, bool gras = false) {
        setFontSize(w, points);
        setFontBold(w, gras);
    };
    auto etiquette = [&](const QString& name, const QString& caption, float w, float h,
                         float points) {
        auto* label = new Label(this, name, caption);
        setTwips(label, 0, 0, w, h);
        petit(label, points);
        return label;
    };
    auto boiteFixe = [&](const QString& name, float w, float h) {
        auto* box = new TextBox(this, name);
        box->setLocked(true);
        box->setAlignment(Qt::AlignCenter);
        setTwips(box, 0, 0, w, h);
        return box;
    };
    auto ligne = [&](const QString& name, int index) {
        auto* line = new Line(this, name);
        setControlIndex(line, index);
        line->setBorderColor(kNoir);
        return line;
    };
    auto repere = [&](const QString& name, int index, int32_t couleur, float w, float h) {
        auto* picture = new PictureBox(this, name);
        if (index >= 0)
            setControlIndex(picture, index);
        forms::setBackColor(picture, couleur);
        setTwips(picture, 0, 0, w, h);
        return picture;
    };

    // Header.
    Combo1 = new ComboBox(this, QStringLiteral("Combo1"), ComboBox::DropDownList, true);
    setTwips(Combo1, 0, 0, 2400, 315);
    Command1 = new CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    setTwips(Command1, 0, 0, 375, 285);
    TextPrenom = boiteFixe(QStringLiteral("TextPrenom"), 1700, 285);
    TextDateNaiss = boiteFixe(QStringLiteral("TextDateNaiss"), 1000, 285);
    TextClasse = boiteFixe(QStringLiteral("TextClasse"), 975, 285);

    // Subject blocks: scale and ticks first, then the gauge and its markers above it.
    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        Mat[i] = boiteFixe(QStringLiteral("Mat") + n, 2000, 225);
        Mat[i]->setText(titresMatieres()[static_cast<size_t>(i - 1)]);
        Mat[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Mat[i]->setFrame(false);
        Mat[i]->setFocusPolicy(Qt::NoFocus);
        petit(Mat[i], 7, true);

        const std::array<std::pair<std::array<Label*, 11>*, QString>, 5> echelle = {{
            {&Label2, QStringLiteral(" 0")},
            {&Label3, QStringLiteral("5")},
            {&Label4, QStringLiteral("10")},
            {&Label5, QStringLiteral("15")},
            {&Label6, QStringLiteral("20")},
        }};
        for (size_t k = 0; k < echelle.size(); ++k) {
            auto* label = etiquette(QStringLiteral("Label") + QString::number(k + 2),
                                    echelle[k].second, 255, 135, 5.5f);
            setControlIndex(label, i);
            (*echelle[k].first)[i] = label;
        }
        Line0[i] = ligne(QStringLiteral("Line0"), i);
        Line5[i] = ligne(QStringLiteral("Line5"), i);
        Line10[i] = ligne(QStringLiteral("Line10"), i);
        Line15[i] = ligne(QStringLiteral("Line15"), i);
        Line20[i] = ligne(QStringLiteral("Line20"), i);

        Gauge[i] = new forms::Gauge(this, QStringLiteral("Gauge") + n);
        setTwips(Gauge[i], 0, 0, 255, 1005);
        Gauge[i]->setForeColor(forms::kColorRed);
        Gauge[i]->setMax(200);

        Picture1[i] = repere(QStringLiteral("Picture1"), i, kVert, 230, 40);
        Picture2[i] = repere(QStringLiteral("Picture2"), i, kOrange, 230, 40);
        Picture3[i] = repere(QStringLiteral("Picture3"), i, kBleu, 230, 40);

        lblMoy[i] = etiquette(QStringLiteral("lblMoy"), QString(), 375, 210, 8);
        setControlIndex(lblMoy[i], i);
        lblMoy[i]->setAlignment(Qt::AlignCenter);
        lblMoy[i]->setFrameShape(QFrame::Box);
        setFontBold(lblMoy[i], true);

        RichTextBox[i] = new RichTextEdit(this, QStringLiteral("RichTextBox") + n);
        setTwips(RichTextBox[i], 0, 0, 3000, i <= 5 ? 555 : 560);
        petit(RichTextBox[i], 7.5f);
    }

    // General block.
    for (int j = 0; j <= 20; ++j) {
        Grad[j] = ligne(QStringLiteral("Grad"), j);
        if (j % 5 == 0) {
            Label1[j] =
                etiquette(QStringLiteral("Label1"),
                          j == 0 ? QStringLiteral(" 0") : QString::number(j), 255, 135, 5.5f);
            setControlIndex(Label1[j], j);
        }
    }
    Gauge11 = new forms::Gauge(this, QStringLiteral("Gauge11"));
    setTwips(Gauge11, 0, 0, 375, 2655);
    Gauge11->setForeColor(forms::kColorRed);
    Gauge11->setMax(200);
    Gauge[11] = Gauge11;
    PicMax = repere(QStringLiteral("PicMax"), -1, kVert, 350, 100);
    PicMin = repere(QStringLiteral("PicMin"), -1, kOrange, 350, 100);
    PicCapaMoy = repere(QStringLiteral("PicCapaMoy"), -1, kBleu, 350, 100);
    lblMoyGrale = etiquette(QStringLiteral("lblMoyGrale"), QString(), 375, 210, 8);
    lblMoyGrale->setAlignment(Qt::AlignCenter);
    lblMoyGrale->setFrameShape(QFrame::Box);
    setFontBold(lblMoyGrale, true);
    AprGrale = new RichTextEdit(this, QStringLiteral("AprGrale"));
    setTwips(AprGrale, 0, 0, 3975, 1095);
    petit(AprGrale, 8);

    // The click that brings the focus to the pupil list goes through eventFilter.
    Combo1->installEventFilter(this);
    // Whatever changes an appreciation but the card's own filling is the teacher's change:
    // typing, a picked phrase, a colour.
    for (int i = 1; i <= 11; ++i) {
        RichTextEdit* box = i <= 10 ? RichTextBox[i] : AprGrale;
        connect(box, &QTextEdit::textChanged, this, [this] {
            if (!remplissage_)
                appreciationsModifiees_ = true;
        });
    }

    // Legend.
    auto legende = [&](const QString& name, const QString& caption, float w, float h) {
        auto* label = etiquette(name, caption, w, h, 6);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    // The three legends that an age completes keep the design's line pitch: the age labels
    // stand on their last line (225 twips below the top for the second line, 420 for the
    // third), their text at the top as the legend's is.
    auto legendeAge = [&](const QString& name, const QString& caption, float w, float h,
                          float interligne) {
        auto* label = new LibelleLegende(this, name, caption, interligne);
        setTwips(label, 0, 0, w, h);
        petit(label, 6);
        return label;
    };
    auto age = [&](const QString& name) {
        auto* label = etiquette(name, QString(), 600, 225, 7);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFontBold(label, true);
        return label;
    };
    LabelMax = legendeAge(QStringLiteral("LabelMax"),
                          QStringLiteral("Maximum de réussite possible pour un enfant de"), 2055,
                          375, 225);
    AgeMax = age(QStringLiteral("AgeMax"));
    LabelNiv = legende(QStringLiteral("LabelNiv"), QStringLiteral("Niveau atteint par"), 2055, 255);
    LblEleve = legende(QStringLiteral("LblEleve"), QString(), 2175, 500);
    setFontSize(LblEleve, 8);
    setFontBold(LblEleve, true);
    LabelCapa = legendeAge(QStringLiteral("LabelCapa"),
                           QStringLiteral("Capacité moyenne d'acquisition pour un enfant de"), 2055,
                           495, 225);
    AgeMoy = age(QStringLiteral("AgeMoy"));
    LabelMin = legendeAge(QStringLiteral("LabelMin"),
                          QStringLiteral("Minimum d'acquisition acceptable pour un enfant de"),
                          1575, 615, 210);
    AgeMin = age(QStringLiteral("AgeMin"));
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

    int16_t H = 0;
    int16_t W = 0;
    etape([&] { H = i16(static_cast<double>(ScaleHeight()) / 60.0); });
    etape([&] { W = i16(static_cast<double>(ScaleWidth()) / 15.0); });
    auto x = [&](int i) { return i16(static_cast<long long>(3 + i) * W); };
    auto y = [&](int i) { return i16(static_cast<long long>(i16(5LL * H)) * i); };

    for (int i = 1; i <= 10; ++i)
        etape([&] { deplacer(Gauge[i], x(i), y(i)); });
    for (int i = 1; i <= 10; ++i)
        etape([&] { deplacer(lblMoy[i], i16(x(i) + 1000LL), i16(y(i) + 30LL)); });

    etape([&] { deplacer(Combo1, 6.5 * W, 100); });
    etape([&] { deplacer(Command1, 9.5 * W, 100); });
    etape([&] { deplacer(TextPrenom, i16(10LL * W), 100); });
    etape([&] { deplacer(TextDateNaiss, 12.3 * W, 100); });
    etape([&] { deplacer(TextClasse, ScaleWidth() - 1000.0f, 100); });

    for (int i = 1; i <= 10; ++i)
        etape([&] { deplacer(Mat[i], x(i), i16(y(i) - 250LL)); });
    for (int i = 1; i <= 10; ++i)
        etape([&] { deplacer(RichTextBox[i], i16(x(i) - 3040LL), i16(y(i) + 450LL)); });

    const double xg = 2.5 * W;
    int16_t yg = 0;
    etape([&] { yg = i16(33LL * H); });
    etape([&] { deplacer(Gauge11, xg, yg); });
    etape([&] { deplacer(lblMoyGrale, xg, i16(yg - 240LL)); });
    etape([&] { deplacer(AprGrale, 9.6 * W, i16(6LL * H)); });

    readIntoSession(kJaugeMax, s.MasqueJaugeMax);
    readIntoSession(kJaugeMin, s.MasqueJaugeMin);
    readIntoSession(kJaugeMoy, s.MasqueJaugeMoy);
    const bool masqueMax = s.MasqueJaugeMax;
    const bool masqueMin = s.MasqueJaugeMin;
    const bool masqueMoy = s.MasqueJaugeMoy;

    etape([&] { deplacer(LabelMax, 50, i16(yg - 200LL)); });
    etape([&] { deplacer(AgeMax, 1150, i16(yg + 25LL)); });
    LabelMax->setHidden(masqueMax);
    AgeMax->setHidden(masqueMax);
    etape([&] { deplacer(LabelNiv, i16(i16(3LL * W) + 500LL), i16(yg + 500LL)); });
    etape([&] { deplacer(LblEleve, i16(i16(3LL * W) + 500LL), i16(yg + 700LL)); });
    etape([&] { deplacer(LabelCapa, 50, i16(yg + 1000LL)); });
    etape([&] { deplacer(AgeMoy, 1150, i16(yg + 1225LL)); });
    LabelCapa->setHidden(masqueMoy);
    AgeMoy->setHidden(masqueMoy);
    etape([&] { deplacer(LabelMin, 50, i16(yg + 2200LL)); });
    etape([&] { deplacer(AgeMin, 650, i16(yg + 2620LL)); });
    LabelMin->setHidden(masqueMin);
    AgeMin->setHidden(masqueMin);

    // Subject ticks: levels 0, 5, 10, 15, 20 from 900 up to 100 twips below the gauge's top.
    for (int i = 1; i <= 10; ++i) {
        const std::array<std::pair<forms::Line*, int>, 5> ticks = {{
            {Line0[i], 900},
            {Line5[i], 700},
            {Line10[i], 500},
            {Line15[i], 300},
            {Line20[i], 100},
        }};
        for (const auto& [line, offset] : ticks)
            line->setBorderColor(kNoir);
        for (const auto& [line, offset] : ticks) {
            etape([&, line = line, offset = offset] {
                const int16_t x1 = i16(x(i) + 260LL);
                const int16_t y1 = i16(y(i) + static_cast<long long>(offset));
                const int longueur = offset == 700 || offset == 300 ? 50 : 100;
                line->setCoords(x1, y1,
                                static_cast<float>(i16(x1 + static_cast<long long>(longueur))), y1);
            });
        }
    }

    // Scale texts: out of 10 the levels read half.
    const std::array<QString, 4> textes =
        sur10 ? std::array<QString, 4>{QStringLiteral("2.5"), QStringLiteral("5"),
                                       QStringLiteral("7.5"), QStringLiteral("10")}
              : std::array<QString, 4>{QStringLiteral("5"), QStringLiteral("10"),
                                       QStringLiteral("15"), QStringLiteral("20")};
    for (int i = 1; i <= 10; ++i) {
        etape([&] { deplacer(Label2[i], i16(x(i) + 400LL), i16(y(i) + 830LL)); });
        const std::array<forms::Label*, 4> labels = {Label3[i], Label4[i], Label5[i], Label6[i]};
        for (size_t k = 0; k < labels.size(); ++k) {
            labels[k]->setText(textes[k]);
            etape([&] {
                deplacer(labels[k], i16(x(i) + 400LL),
                         i16(y(i) + 630LL - 200LL * static_cast<long long>(k)));
            });
        }
    }
    for (size_t k = 0; k < textes.size(); ++k)
        Label1[5 * (k + 1)]->setText(textes[k]);

    // General scale: 21 ticks, 124 twips apart, long every five levels.
    etape([&] {
        const int16_t x0 = i16(2.5 * W + 380.0);
        for (int j = 0; j <= 20; ++j) {
            etape([&] {
                const int16_t yj = i16(yg + 2570LL - 124LL * j);
                const bool longue = j % 5 == 0;
                if (longue)
                    deplacer(Label1[j], i16(x0 + 177LL), i16(yj - 60LL));
                Grad[j]->setCoords(x0, yj, static_cast<float>(i16(x0 + (longue ? 170LL : 85LL))),
                                   yj);
            });
        }
    });

    etape([&] { deplacer(PicMax, xg + 10, i16(yg + 50LL)); });
    PicMax->setHidden(masqueMax);

    readIntoSession(kMinAcq, s.ValMinAcq);
    readIntoSession(kMoyenneAcq, s.ValMoyenneAcq);

    const long long g = sur10 ? 248 : 124;
    etape([&] { deplacer(PicMin, xg + 10, i16(yg + 2570LL - i16(g * s.ValMinAcq) - 30LL)); });
    PicMin->setHidden(masqueMin);
    etape(
        [&] { deplacer(PicCapaMoy, xg + 10, i16(yg + 2570LL - i16(g * s.ValMoyenneAcq) - 30LL)); });
    PicCapaMoy->setHidden(masqueMoy);

    const long long f = sur10 ? 80 : 40;
    for (int i = 1; i <= 10; ++i) {
        etape([&] { deplacer(Picture1[i], x(i), i16(y(i) + 80LL)); });
        etape([&] { deplacer(Picture2[i], x(i), i16(y(i) + 880LL - i16(f * s.ValMinAcq))); });
        etape([&] { deplacer(Picture3[i], x(i), i16(y(i) + 880LL - i16(f * s.ValMoyenneAcq))); });
    }
    for (int i = 1; i <= 10; ++i) {
        Picture1[i]->setHidden(masqueMax);
        Picture2[i]->setHidden(masqueMin);
        Picture3[i]->setHidden(masqueMoy);
    }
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
    auto signaler = [&](const std::exception& e) {
        const auto* erreur = dynamic_cast<const db::DbError*>(&e);
        montrerUneFois(erreur ? erreur->message() : QString::fromLocal8Bit(e.what()),
                       erreurMontree);
    };

    s.NotesSur10 = readSetting(kFormatNote);

    // The pupil: the first of the class whose family name is exactly the chosen one.
    int32_t id = 0;
    try {
        auto base = db::Database::open(s.CheminBase);
        auto requete = base->createQueryDef(kSqlEleve);
        requete.setParameter(QStringLiteral("PidClass"), s.ClasseCourante);
        auto eleves = requete.openRecordset();
        const QString nom = Combo1->Text();
        for (; !eleves->eof(); eleves->moveNext()) {
            if (texte(eleves->field(QStringLiteral("Nom"))) != nom)
                continue;
            TextPrenom->setText(texte(eleves->field(QStringLiteral("Prénom"))));
            const QVariant naissance = eleves->field(QStringLiteral("date de naissance"));
            TextDateNaiss->setText(naissance.isNull() ? QString()
                                                      : formats::formatDate(naissance.toDate()));
            TextClasse->setText(texte(eleves->field(QStringLiteral("id_classe"))));
            id = eleves->field(QStringLiteral("id_eleve")).toInt();
            break;
        }
        eleves->close();
        requete.close();
    } catch (const std::exception& e) {
        signaler(e);
    }
    idEleve_ = id;
    if (id > 32767 || id < 0) {
        forms::MsgBox(QStringLiteral("Le numéro de l'élève %1 dépasse 32767 : ses moyennes et ses "
                                     "appréciations ne peuvent pas être chargées.")
                          .arg(id));
        id = 0;
    }
    s.IdEleveCourant = static_cast<int16_t>(id);

    for (size_t i = 0; i < kCoefficients.size(); ++i)
        s.CoefMatiere[i] = readSetting(kCoefficients[i]);
    const int maximum = s.NotesSur10 ? 100 : 200;
    for (int i = 1; i <= 11; ++i)
        Gauge[i]->setMax(maximum);

    for (int i = 1; i <= 10; ++i) {
        QString erreur;
        const float moyenne =
            CalcMoyenneMatiere(s.IdEleveCourant, static_cast<int16_t>(i), &erreur);
        if (!erreur.isEmpty())
            montrerUneFois(erreur, erreurMontree);
        if (moyenne != -1.0f) {
            Gauge[i]->setValue(valeurJauge(moyenne));
            lblMoy[i]->setText(formats::formatOneDecimal(moyenne));
            if (RichTextBox[i]->text() == kPasDeNotes)
                remplir(RichTextBox[i], QString());
        } else {
            Gauge[i]->setValue(0);
            lblMoy[i]->setText(QStringLiteral("N/A"));
            AnnulerCoefficient(static_cast<int16_t>(i));
            remplir(RichTextBox[i], kPasDeNotes, forms::kColorBlue);
        }
    }

    std::array<const QLabel*, 10> moyennes{};
    for (int i = 1; i <= 10; ++i)
        moyennes[static_cast<size_t>(i - 1)] = lblMoy[i];
    const auto generale = static_cast<float>(CalcMoyenneGenerale(moyennes));
    Gauge11->setValue(valeurJauge(generale));
    lblMoyGrale->setText(formats::formatOneDecimal(generale));

    LblEleve->setText(TextPrenom->text() + QStringLiteral(" ") + Combo1->Text());

    QString age;
    if (!TextDateNaiss->text().isEmpty()) {
        if (const auto naissance = formats::parseDate(TextDateNaiss->text()))
            age = CalcAge(*naissance);
    }
    AgeMin->setText(age);
    AgeMax->setText(AgeMin->text());
    AgeMoy->setText(AgeMin->text());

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
        setCaption(Combo1->Text() + QStringLiteral(" ") + TextPrenom->text() +
                   QStringLiteral("     du ") + formats::formatDate(s.DateDebutPerso) +
                   QStringLiteral(" au ") + formats::formatDate(s.DateFinPerso));
    else
        setCaption(Combo1->Text() + QStringLiteral(" ") + TextPrenom->text() +
                   QStringLiteral("        ") + trimestre);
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

void frmDocument::insererDans(int matiere) {
    InsererAppreciation(*RichTextBox[matiere], this);
}

void frmDocument::AprGrale_DblClick() {
    InsererAppreciation(*AprGrale, this);
}

} // namespace ovane
