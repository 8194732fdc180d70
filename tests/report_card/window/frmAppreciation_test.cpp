#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"
#include "platform/forms/twips.h"
#include "report_card/compute/appreciation.h"
#include "report_card/window/appreciation_insertion.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/core/session.h"
#include "support/coloured_box.h"
#include "support/file_helpers.h"
#include "support/immutable_path.h"
#include "support/qstring_print.h"
#include "support/real_message_box.h"
#include "support/window_controls.h"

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
using namespace ovane::test;

namespace {

// --- Appending a line to a box ---------------------------------------------------------

struct AppendCase {
    const char* name;
    ColouredPieces before;
    int32_t color;
    QString text;   // the box afterwards
    QString colors; // its colours
    bool change;
    int messages;
};

const QString P = QStringLiteral("Peut mieux faire");

std::vector<AppendCase> appendCase() {
    const QString pr = "rrrrrrrrrrrrrrrrrr"; // P + CR LF in red
    const QString pb = "bbbbbbbbbbbbbbbbbb";
    return {
        {"red phrase into an empty box", {}, kColorRed, P + kCrLf, pr, true, 0},
        {"blue phrase after a red line",
         {{"Bien" + kCrLf, kColorRed}},
         kColorBlue,
         "Bien" + kCrLf + P + kCrLf,
         "rrrrrr" + pb,
         true,
         0},
        {"the placeholder counts as empty",
         {{kNoMarksPlaceholder, kColorBlue}},
         kColorRed,
         P + kCrLf,
         pr,
         true,
         0},
        {"a last line typed without a line break gets one",
         {{"Bien" + kCrLf, kColorRed}, {"Soigné", kColorBlue}},
         kColorRed,
         "Bien" + kCrLf + "Soigné" + kCrLf + P + kCrLf,
         "rrrrrr" + QString("bbbbbbbb") + pr,
         true,
         0},
        {"one line typed without a line break",
         {{"Soigné", kColorRed}},
         kColorBlue,
         "Soigné" + kCrLf + P + kCrLf,
         "rrrrrrrr" + pb,
         true,
         0},
        {"hash signs and a line ending the one before are kept",
         {{"Note #bravo" + kCrLf, kColorRed}, {"bravo" + kCrLf, kColorRed}},
         kColorBlue,
         "Note #bravo" + kCrLf + "bravo" + kCrLf + P + kCrLf,
         QString(20, 'r') + pb,
         true,
         0},
        {"a line of another colour: the box is left as it was",
         {{"Bien" + kCrLf, kColorRed}, {"Noir" + kCrLf, kColorBlack}, {"Fin" + kCrLf, kColorBlue}},
         kColorBlue,
         "Bien" + kCrLf + "Noir" + kCrLf + "Fin" + kCrLf,
         "rrrrrrkkkkkkbbbbb",
         false,
         1},
    };
}

template <class Box> void checkAppends(const std::function<std::unique_ptr<Box>()>& create) {
    for (const AppendCase& c : appendCase()) {
        SCOPED_TRACE(c.name);
        forms::MsgBoxResponder responder;
        auto box = create();
        fillBox(*box, c.before);
        EXPECT_EQ(appendAppreciation(*box, P, c.color), c.change);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(colorLetters(*box), c.colors);
        EXPECT_EQ(responder.texts().size(), c.messages)
            << responder.texts().join('|').toStdString();
    }
}

TEST(appendAppreciation, TableOfBoxesInMemory) {
    checkAppends<forms::RichTextModel>([] { return std::make_unique<forms::RichTextModel>(); });
}

TEST(appendAppreciation, TableOfBoxesOnScreen) {
    checkAppends<forms::RichTextEdit>(
        [] { return std::make_unique<forms::RichTextEdit>(nullptr, "RichTextBox1"); });
}

TEST(appendAppreciation, ATooLongResultLeavesTheBox) {
    forms::MsgBoxResponder responder;
    forms::RichTextModel box;
    const QString long_ = QString(32760, 'a') + kCrLf;
    box.setText(long_, kColorBlue);
    EXPECT_FALSE(appendAppreciation(box, P, kColorRed));
    EXPECT_EQ(box.text(), long_);
    EXPECT_EQ(responder.texts(), QStringList{kMsgFormattingProblem});
}

// --- The phrase file and the picker ----------------------------------------------------

class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        session().CheminBase = QDir(dir.path()).filePath("Ovane.mdb");
        file = QDir(dir.path()).filePath("Appréciations.txt");
    }
    void TearDown() override { resetSession(); }

    void writeBytes(const QByteArray& bytes) { ASSERT_TRUE(writeFileBytes(file, bytes)); }
    QByteArray bytes() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    static QStringList list(const frmAppreciation& p) {
        QStringList out;
        for (int i = 0; i < control<forms::ComboBox>(p, "text1")->ListCount(); ++i)
            out << control<forms::ComboBox>(p, "text1")->itemText(i);
        return out;
    }
    std::unique_ptr<frmAppreciation> openCard() {
        auto p = std::make_unique<frmAppreciation>();
        p->setDeleteOnUnload(false);
        p->load();
        return p;
    }

    QTemporaryDir dir;
    QString file;
    forms::MsgBoxResponder responder;
};

TEST_F(Picker, TheWindowAndItsControls) {
    auto p = openCard();
    EXPECT_EQ(p->Caption(), "Appréciations");
    EXPECT_FLOAT_EQ(p->Width(), 8580);
    EXPECT_FLOAT_EQ(p->Height(), 4065);
    EXPECT_TRUE(p->windowFlags() & Qt::Dialog);
    EXPECT_FALSE(p->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(p->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(control<forms::OptionButton>(*p, "Option1", 0)->isChecked());
    EXPECT_TRUE(control<forms::ComboBox>(*p, "text1")->isSorted());
    EXPECT_EQ(control<forms::CommandButton>(*p, "Command1")->text(), "");
    EXPECT_FALSE(control<forms::CommandButton>(*p, "Command1")->icon().isNull());

    struct Place {
        QWidget* w;
        float l, t, wd, h;
        const char* font;
        float size;
    };
    const std::vector<Place> places = {
        {control<forms::Label>(*p, "Label2"), 480, 120, 5655, 255, "MS Serif", 9.75f},
        {control<forms::ComboBox>(*p, "text1"), 480, 480, 5775, 315, "MS Sans Serif", 8.25f},
        {control<forms::Frame>(*p, "Frame1"), 6480, 240, 1815, 975, "MS Sans Serif", 9.75f},
        {control<forms::OptionButton>(*p, "Option1", 0), 120, 240, 1095, 240, "MS Sans Serif",
         9.75f},
        {control<forms::OptionButton>(*p, "Option1", 1), 120, 600, 1095, 240, "MS Sans Serif",
         9.75f},
        {control<forms::Label>(*p, "Label1"), 240, 2040, 6615, 255, "MS Serif", 9.75f},
        {control<QPlainTextEdit>(*p, "Text2"), 480, 2520, 6615, 495, "MS Sans Serif", 8.25f},
        {control<forms::CommandButton>(*p, "Command1"), 7080, 2040, 495, 375, "MS Sans Serif",
         8.25f},
        {control<forms::CommandButton>(*p, "Command2"), 3600, 3480, 1140, 360, "MS Sans Serif",
         9.75f},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        EXPECT_FLOAT_EQ(forms::twipsLeft(c.w), c.l);
        EXPECT_FLOAT_EQ(forms::twipsTop(c.w), c.t);
        EXPECT_FLOAT_EQ(forms::twipsWidth(c.w), c.wd);
        EXPECT_FLOAT_EQ(forms::twipsHeight(c.w), c.h);
        EXPECT_EQ(c.w->font().family(), c.font);
        EXPECT_FLOAT_EQ(forms::fontSize(c.w), c.size);
    }
    EXPECT_EQ(control<forms::Frame>(*p, "Frame1")->title(), "Couleur du texte");
    EXPECT_EQ(control<forms::OptionButton>(*p, "Option1", 0)->parentWidget(),
              control<forms::Frame>(*p, "Frame1"));
    EXPECT_EQ(forms::controlIndex(control<forms::OptionButton>(*p, "Option1", 1)), 1);
}

TEST_F(Picker, ThePhraseFileLiesBesideTheDatabase) {
    EXPECT_EQ(phraseFilePath(), file);
    EXPECT_EQ(session().FichierAppreciations, file);
}

TEST_F(Picker, AddingAPhraseRewritesTheWholeFile) {
    writeBytes("B\r\n\r\n");
    auto p = openCard();
    control<QPlainTextEdit>(*p, "Text2")->setPlainText("A");
    p->Command1_Click();
    EXPECT_EQ(bytes(), QByteArray("B\r\n\r\nA\r\n"));
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "");
    p->text1_GotFocus();
    EXPECT_EQ(list(*p), (QStringList{"A", "B"}));
    EXPECT_EQ(control<forms::ComboBox>(*p, "text1")->ListIndex(), -1);

    control<QPlainTextEdit>(*p, "Text2")->setPlainText("A"); // the same phrase twice shows twice
    p->Command1_Click();
    p->text1_GotFocus();
    EXPECT_EQ(list(*p), (QStringList{"A", "A", "B"}));
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(Picker, AnEmptyNewPhraseIsRefused) {
    writeBytes("B\r\n");
    auto p = openCard();
    p->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    RealMessageBox boxes;
    QTest::mouseClick(control<forms::CommandButton>(*p, "Command1"), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{"Veuillez saisir une appréciation"});
    EXPECT_EQ(bytes(), QByteArray("B\r\n"));
    EXPECT_TRUE(control<QPlainTextEdit>(*p, "Text2")->hasFocus());
    p->Unload();
}

TEST_F(Picker, AMissingFileGivesAMessageAndAnEmptyList) {
    auto p = openCard();
    p->Show(); // the list is read when it receives the focus, as the picker opens
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    EXPECT_EQ(responder.texts().size(), 1);
    responder.clear();
    control<forms::ComboBox>(*p, "text1")->AddItem("ancienne");
    p->text1_GotFocus();
    EXPECT_EQ(control<forms::ComboBox>(*p, "text1")->ListCount(), 0);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains(QDir::toNativeSeparators(file)));

    responder.clear(); // adding to a missing file keeps the phrase and creates nothing
    control<QPlainTextEdit>(*p, "Text2")->setPlainText("Nouvelle");
    p->Command1_Click();
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "Nouvelle");
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Picker, OldAndNewEncodingsAreRead) {
    // Windows-1252, as the old program wrote it: è, “ ” and œ.
    writeBytes("Tr\xE8s bien\r\n\x93"
               "Bravo\x94\r\nS\x9Cur\r\n");
    EXPECT_EQ(readPhraseFile(file).lines, (QStringList{"Très bien", "“Bravo”", "Sœur"}));
    writeBytes(QString("Très bien\r\nÉlève sérieux\nSans fin").toUtf8());
    EXPECT_EQ(readPhraseFile(file).lines, (QStringList{"Très bien", "Élève sérieux", "Sans fin"}));

    // An old file gets rewritten in UTF-8 when a phrase is added.
    writeBytes("Tr\xE8s bien\r\n");
    auto p = openCard();
    control<QPlainTextEdit>(*p, "Text2")->setPlainText("Encore");
    p->Command1_Click();
    EXPECT_EQ(bytes(), QString("Très bien\r\nEncore\r\n").toUtf8());
}

TEST_F(Picker, AFailedRewriteLeavesTheOldFile) {
    writeBytes("B\r\n");
    auto p = openCard();
    control<QPlainTextEdit>(*p, "Text2")->setPlainText("A");
    {
        test::ImmutablePath frozen(dir.path());
        if (!frozen.ok())
            GTEST_SKIP() << "cannot make a folder unwritable here";
        p->Command1_Click();
    }
    EXPECT_EQ(bytes(), QByteArray("B\r\n"));
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "A");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
}

// Runs `action` on the picker once it is shown modally and active.
void whenOpen(std::function<void(frmAppreciation&)> action) {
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
    writeBytes("Bon travail\r\nDes progrès\r\n");
    forms::RichTextEdit box(nullptr, "AprGrale");
    fillBox(box, {{"Bien" + kCrLf, kColorBlue}});
    QStringList view;
    whenOpen([&](frmAppreciation& p) {
        view = list(p); // filled when the picker opened
        control<forms::ComboBox>(p, "text1")->setText("Des progrès");
        control<forms::OptionButton>(p, "Option1", 1)->click();
        control<forms::CommandButton>(p, "Command2")->click();
    });
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(view, (QStringList{"Bon travail", "Des progrès"}));
    EXPECT_EQ(box.text(), "Bien" + kCrLf + "Des progrès" + kCrLf);
    EXPECT_EQ(colorLetters(box), "bbbbbb" + QString(13, 'r'));
    EXPECT_TRUE(responder.texts().isEmpty());
    for (forms::Form* f : forms::openForms())
        EXPECT_NE(f->name(), "frmAppreciation"); // unloaded after use
}

TEST_F(Picker, NothingChosenOrTheCloseBoxLeavesTheBox) {
    writeBytes("Bon travail\r\n");
    forms::RichTextEdit box(nullptr, "RichTextBox2");
    fillBox(box, {{"Bien" + kCrLf, kColorRed}});

    whenOpen([](frmAppreciation& p) {
        control<forms::CommandButton>(p, "Command2")->click();
    }); // "OK" with nothing chosen
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(box.text(), "Bien" + kCrLf);

    whenOpen([](frmAppreciation& p) {
        control<forms::ComboBox>(p, "text1")->setText("Bon travail");
        p.close(); // the close box
    });
    InsererAppreciation(box, nullptr);
    EXPECT_EQ(box.text(), "Bien" + kCrLf);
    EXPECT_EQ(colorLetters(box), "rrrrrr");
}

} // namespace
