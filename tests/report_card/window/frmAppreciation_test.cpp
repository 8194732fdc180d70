#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/richtextedit.h"
#include "platform/forms/twips.h"
#include "report_card/compute/appreciation.h"
#include "report_card/window/appreciation_insertion.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/core/session.h"
#include "support/immutable_path.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace ovane;
using forms::kColorBlack;
using forms::kColorBlue;
using forms::kColorRed;

// Readable QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString CRLF = QStringLiteral("\r\n");

// --- Appending a line to a box ---------------------------------------------------------

using Pieces = std::vector<std::pair<QString, int32_t>>;

template <class Box> void remplir(Box& box, const Pieces& pieces) {
    QString all;
    for (const auto& p : pieces)
        all += p.first;
    box.setText(all, kColorBlack);
    int pos = 0;
    for (const auto& [text, color] : pieces) {
        box.setSelStart(pos);
        box.setSelLength(static_cast<int>(text.size()));
        box.setSelColor(color);
        pos += static_cast<int>(text.size());
    }
    box.setSelStart(0);
}

// One letter per character: b blue, r red, k anything else.
template <class Box> QString couleurs(const Box& box) {
    QString out;
    for (int i = 0; i < box.text().size(); ++i) {
        const int32_t c = box.colorAt(i);
        out += c == kColorBlue ? 'b' : c == kColorRed ? 'r' : 'k';
    }
    return out;
}

struct CasAjout {
    const char* nom;
    Pieces avant;
    int32_t couleur;
    QString texte;    // the box afterwards
    QString couleurs; // its colours
    bool change;
    int messages;
};

const QString P = QStringLiteral("Peut mieux faire");

std::vector<CasAjout> casAjout() {
    const QString pr = "rrrrrrrrrrrrrrrrrr"; // P + CR LF in red
    const QString pb = "bbbbbbbbbbbbbbbbbb";
    return {
        {"red phrase into an empty box", {}, kColorRed, P + CRLF, pr, true, 0},
        {"blue phrase after a red line",
         {{"Bien" + CRLF, kColorRed}},
         kColorBlue,
         "Bien" + CRLF + P + CRLF,
         "rrrrrr" + pb,
         true,
         0},
        {"the placeholder counts as empty",
         {{kPasDeNotes, kColorBlue}},
         kColorRed,
         P + CRLF,
         pr,
         true,
         0},
        {"a last line typed without a line break gets one",
         {{"Bien" + CRLF, kColorRed}, {"Soigné", kColorBlue}},
         kColorRed,
         "Bien" + CRLF + "Soigné" + CRLF + P + CRLF,
         "rrrrrr" + QString("bbbbbbbb") + pr,
         true,
         0},
        {"one line typed without a line break",
         {{"Soigné", kColorRed}},
         kColorBlue,
         "Soigné" + CRLF + P + CRLF,
         "rrrrrrrr" + pb,
         true,
         0},
        {"hash signs and a line ending the one before are kept",
         {{"Note #bravo" + CRLF, kColorRed}, {"bravo" + CRLF, kColorRed}},
         kColorBlue,
         "Note #bravo" + CRLF + "bravo" + CRLF + P + CRLF,
         QString(20, 'r') + pb,
         true,
         0},
        {"a line of another colour: the box is left as it was",
         {{"Bien" + CRLF, kColorRed}, {"Noir" + CRLF, kColorBlack}, {"Fin" + CRLF, kColorBlue}},
         kColorBlue,
         "Bien" + CRLF + "Noir" + CRLF + "Fin" + CRLF,
         "rrrrrrkkkkkkbbbbb",
         false,
         1},
    };
}

template <class Box> void verifierAjouts(const std::function<std::unique_ptr<Box>()>& creer) {
    for (const CasAjout& c : casAjout()) {
        SCOPED_TRACE(c.nom);
        forms::MsgBoxResponder responder;
        auto box = creer();
        remplir(*box, c.avant);
        EXPECT_EQ(AjouterAppreciation(*box, P, c.couleur), c.change);
        EXPECT_EQ(box->text(), c.texte);
        EXPECT_EQ(couleurs(*box), c.couleurs);
        EXPECT_EQ(responder.texts().size(), c.messages)
            << responder.texts().join('|').toStdString();
    }
}

TEST(AjouterAppreciation, TableOfBoxesInMemory) {
    verifierAjouts<forms::RichTextModel>([] { return std::make_unique<forms::RichTextModel>(); });
}

TEST(AjouterAppreciation, TableOfBoxesOnScreen) {
    verifierAjouts<forms::RichTextEdit>(
        [] { return std::make_unique<forms::RichTextEdit>(nullptr, "RichTextBox1"); });
}

TEST(AjouterAppreciation, ATooLongResultLeavesTheBox) {
    forms::MsgBoxResponder responder;
    forms::RichTextModel box;
    const QString long_ = QString(32760, 'a') + CRLF;
    box.setText(long_, kColorBlue);
    EXPECT_FALSE(AjouterAppreciation(box, P, kColorRed));
    EXPECT_EQ(box.text(), long_);
    EXPECT_EQ(responder.texts(), QStringList{kMsgProblemeFormatage});
}

// --- The phrase file and the picker ----------------------------------------------------

class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        session().CheminBase = QDir(dir.path()).filePath("Ovane.mdb");
        fichier = QDir(dir.path()).filePath("Appréciations.txt");
    }
    void TearDown() override { resetSession(); }

    void ecrireOctets(const QByteArray& octets) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    QByteArray octets() const {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    static QStringList liste(const frmAppreciation& p) {
        QStringList out;
        for (int i = 0; i < p.text1->ListCount(); ++i)
            out << p.text1->itemText(i);
        return out;
    }
    std::unique_ptr<frmAppreciation> ouvrir() {
        auto p = std::make_unique<frmAppreciation>();
        p->setDeleteOnUnload(false);
        p->load();
        return p;
    }

    QTemporaryDir dir;
    QString fichier;
    forms::MsgBoxResponder responder;
};

TEST_F(Picker, TheWindowAndItsControls) {
    auto p = ouvrir();
    EXPECT_EQ(p->Caption(), "Appréciations");
    EXPECT_FLOAT_EQ(p->Width(), 8580);
    EXPECT_FLOAT_EQ(p->Height(), 4065);
    EXPECT_TRUE(p->windowFlags() & Qt::Dialog);
    EXPECT_FALSE(p->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(p->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(p->Option1[0]->isChecked());
    EXPECT_TRUE(p->text1->isSorted());
    EXPECT_EQ(p->Command1->text(), "");
    EXPECT_FALSE(p->Command1->icon().isNull());

    struct Place {
        QWidget* w;
        float l, t, wd, h;
        const char* fonte;
        float taille;
    };
    const std::vector<Place> places = {
        {p->Label2, 480, 120, 5655, 255, "MS Serif", 9.75f},
        {p->text1, 480, 480, 5775, 315, "MS Sans Serif", 8.25f},
        {p->Frame1, 6480, 240, 1815, 975, "MS Sans Serif", 9.75f},
        {p->Option1[0], 120, 240, 1095, 240, "MS Sans Serif", 9.75f},
        {p->Option1[1], 120, 600, 1095, 240, "MS Sans Serif", 9.75f},
        {p->Label1, 240, 2040, 6615, 255, "MS Serif", 9.75f},
        {p->Text2, 480, 2520, 6615, 495, "MS Sans Serif", 8.25f},
        {p->Command1, 7080, 2040, 495, 375, "MS Sans Serif", 8.25f},
        {p->Command2, 3600, 3480, 1140, 360, "MS Sans Serif", 9.75f},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        EXPECT_FLOAT_EQ(forms::twipsLeft(c.w), c.l);
        EXPECT_FLOAT_EQ(forms::twipsTop(c.w), c.t);
        EXPECT_FLOAT_EQ(forms::twipsWidth(c.w), c.wd);
        EXPECT_FLOAT_EQ(forms::twipsHeight(c.w), c.h);
        EXPECT_EQ(c.w->font().family(), c.fonte);
        EXPECT_FLOAT_EQ(forms::fontSize(c.w), c.taille);
    }
    EXPECT_EQ(p->Frame1->title(), "Couleur du texte");
    EXPECT_EQ(p->Option1[0]->parentWidget(), p->Frame1);
    EXPECT_EQ(forms::controlIndex(p->Option1[1]), 1);
}

TEST_F(Picker, ThePhraseFileLiesBesideTheDatabase) {
    EXPECT_EQ(cheminFichierAppreciations(), fichier);
    EXPECT_EQ(session().FichierAppreciations, fichier);
}

TEST_F(Picker, AddingAPhraseRewritesTheWholeFile) {
    ecrireOctets("B\r\n\r\n");
    auto p = ouvrir();
    p->Text2->setPlainText("A");
    p->Command1_Click();
    EXPECT_EQ(octets(), QByteArray("B\r\n\r\nA\r\n"));
    EXPECT_EQ(p->Text2->toPlainText(), "");
    p->text1_GotFocus();
    EXPECT_EQ(liste(*p), (QStringList{"A", "B"}));
    EXPECT_EQ(p->text1->ListIndex(), -1);

    p->Text2->setPlainText("A"); // the same phrase twice shows twice
    p->Command1_Click();
    p->text1_GotFocus();
    EXPECT_EQ(liste(*p), (QStringList{"A", "A", "B"}));
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(Picker, AnEmptyNewPhraseIsRefused) {
    ecrireOctets("B\r\n");
    auto p = ouvrir();
    p->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    p->Command1_Click();
    EXPECT_EQ(responder.texts(), QStringList{"Veuillez saisir une appréciation"});
    EXPECT_EQ(octets(), QByteArray("B\r\n"));
    EXPECT_TRUE(p->Text2->hasFocus());
    p->Unload();
}

TEST_F(Picker, AMissingFileGivesAMessageAndAnEmptyList) {
    auto p = ouvrir();
    p->Show(); // the list is read when it receives the focus, as the picker opens
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    EXPECT_EQ(responder.texts().size(), 1);
    responder.clear();
    p->text1->AddItem("ancienne");
    p->text1_GotFocus();
    EXPECT_EQ(p->text1->ListCount(), 0);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains(QDir::toNativeSeparators(fichier)));

    responder.clear(); // adding to a missing file keeps the phrase and creates nothing
    p->Text2->setPlainText("Nouvelle");
    p->Command1_Click();
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
    EXPECT_EQ(p->Text2->toPlainText(), "Nouvelle");
    EXPECT_FALSE(QFile::exists(fichier));
}

TEST_F(Picker, OldAndNewEncodingsAreRead) {
    // Windows-1252, as the old program wrote it: è, “ ” and œ.
    ecrireOctets("Tr\xE8s bien\r\n\x93"
                 "Bravo\x94\r\nS\x9Cur\r\n");
    EXPECT_EQ(lireFichierAppreciations(fichier).lines,
              (QStringList{"Très bien", "“Bravo”", "Sœur"}));
    ecrireOctets(QString("Très bien\r\nÉlève sérieux\nSans fin").toUtf8());
    EXPECT_EQ(lireFichierAppreciations(fichier).lines,
              (QStringList{"Très bien", "Élève sérieux", "Sans fin"}));

    // An old file gets rewritten in UTF-8 when a phrase is added.
    ecrireOctets("Tr\xE8s bien\r\n");
    auto p = ouvrir();
    p->Text2->setPlainText("Encore");
    p->Command1_Click();
    EXPECT_EQ(octets(), QString("Très bien\r\nEncore\r\n").toUtf8());
}

TEST_F(Picker, AFailedRewriteLeavesTheOldFile) {
    ecrireOctets("B\r\n");
    auto p = ouvrir();
    p->Text2->setPlainText("A");
    {
        test::ImmutablePath fige(dir.path());
        if (!fige.ok())
            GTEST_SKIP() << "cannot make a folder unwritable here";
        p->Command1_Click();
    }
    EXPECT_EQ(octets(), QByteArray("B\r\n"));
    EXPECT_EQ(p->Text2->toPlainText(), "A");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
}

// Runs `action` on the picker once it is shown modally and active.
void quandOuvert(std::function<void(frmAppreciation&)> action) {
    QTimer::singleShot(0, [action] {
        for (forms::Form* f : forms::openForms())
            if (auto* p = qobject_cast<frmAppreciation*>(f)) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(p));
                action(*p);
                return;
            }
        ADD_FAILURE() << "the picker is not open";
    });
}

TEST_F(Picker, InsertingTheChosenPhrase) {
    ecrireOctets("Bon travail\r\nDes progrès\r\n");
    forms::RichTextEdit box(nullptr, "AprGrale");
    remplir(box, {{"Bien" + CRLF, kColorBlue}});
    QStringList vue;
    quandOuvert([&](frmAppreciation& p) {
        vue = liste(p); // filled when the picker opened
        p.text1->setText("Des progrès");
        p.Option1[1]->click();
        p.Command2->click();
    });
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(vue, (QStringList{"Bon travail", "Des progrès"}));
    EXPECT_EQ(box.text(), "Bien" + CRLF + "Des progrès" + CRLF);
    EXPECT_EQ(couleurs(box), "bbbbbb" + QString(13, 'r'));
    EXPECT_TRUE(responder.texts().isEmpty());
    for (forms::Form* f : forms::openForms())
        EXPECT_NE(f->name(), "frmAppreciation"); // unloaded after use
}

TEST_F(Picker, NothingChosenOrTheCloseBoxLeavesTheBox) {
    ecrireOctets("Bon travail\r\n");
    forms::RichTextEdit box(nullptr, "RichTextBox2");
    remplir(box, {{"Bien" + CRLF, kColorRed}});

    quandOuvert([](frmAppreciation& p) { p.Command2->click(); }); // "OK" with nothing chosen
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(box.text(), "Bien" + CRLF);

    quandOuvert([](frmAppreciation& p) {
        p.text1->setText("Bon travail");
        p.close(); // the close box
    });
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(box.text(), "Bien" + CRLF);
    EXPECT_EQ(couleurs(box), "rrrrrr");
}

} // namespace
