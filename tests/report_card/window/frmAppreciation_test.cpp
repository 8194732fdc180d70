/*
 * Tests how a chosen phrase is appended to an appreciation box, how the phrase file beside the
 * database is read and rewritten, and how the picker window lists and adds phrases. The
 * appendAppreciation cases form one table, run against both an in-memory model and an on-screen
 * box. The Picker fixture points the session at a fresh temporary folder, drives the window with
 * real clicks and keys, then checks the file's bytes, the list and the messages the responder
 * caught. The InsererAppreciation tests schedule their action with whenOpen before the call, so it
 * runs from the event loop while the picker is open.
 */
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
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

// --- Appending a line to a box ---------------------------------------------------------

struct AppendCase {
    const char* name;
    ColouredPieces before;
    // The colour P is appended in.
    int32_t color;
    QString text;   // the box afterwards
    QString colors; // its colours
    // The value appendAppreciation must return: true when the box was changed.
    bool change;
    // How many messages the case's responder must catch.
    int messages;
};

// 16 characters; with CR LF it takes 18, which is why each expected phrase colouring is 18 letters
// long.
const QString P = QStringLiteral("Peut mieux faire");

std::vector<AppendCase> appendCase() {
    // One letter per character: the 16 of P, then CR and LF, all red.
    const QString pr = "rrrrrrrrrrrrrrrrrr"; // P + CR LF in red
    const QString pb = "bbbbbbbbbbbbbbbbbb";
    // In the fourth case "Soigné" (6 characters) gains a CR LF in its own blue, hence 8 b's before
    // the phrase. In the last case the box keeps its 17 letters: 6 red, 6 black, then 5 blue for
    // "Fin" and CR LF.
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

// `create` makes a fresh box per case, so no text carries over. The responder lives only for the
// case, so its message count covers that case alone.
template <class Box> void checkAppends(const std::function<std::unique_ptr<Box>()>& create) {
    for (const AppendCase& c : appendCase()) {
        SCOPED_TRACE(c.name);
        forms::MsgBoxResponder responder;
        auto box = create();
        fillBox(*box, c.before);
        // The return value, the text, each character's colour and the message count must all match
        // the case.
        EXPECT_EQ(appendAppreciation(*box, P, c.color), c.change);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(colorLetters(*box), c.colors);
        EXPECT_EQ(responder.texts().size(), c.messages)
            << responder.texts().join('|').toStdString();
    }
}

// The same table as TableOfBoxesOnScreen, run on the model that has no widget.
TEST(appendAppreciation, TableOfBoxesInMemory) {
    checkAppends<forms::RichTextModel>([] { return std::make_unique<forms::RichTextModel>(); });
}

TEST(appendAppreciation, TableOfBoxesOnScreen) {
    checkAppends<forms::RichTextEdit>(
        [] { return std::make_unique<forms::RichTextEdit>(nullptr, "RichTextBox1"); });
}

// The box holds 32760 letters plus CR LF, 32762 characters; appending P and CR LF would make
// 32780. The append is refused with the formatting message, and the box keeps its text.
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
    // The session is reset, then its database path is set inside the temporary folder, so the
    // phrase file expected beside it is new to each test.
    void SetUp() override {
        resetSession();
        session().CheminBase = QDir(dir.path()).filePath("Ovane.mdb");
        file = QDir(dir.path()).filePath("Appréciations.txt");
    }
    // Reset again so later tests do not inherit this folder.
    void TearDown() override { resetSession(); }

    // An ASSERT here ends only this helper, not the calling test.
    void writeBytes(const QByteArray& bytes) { ASSERT_TRUE(writeFileBytes(file, bytes)); }
    QByteArray bytes() const {
        QFile f(file);
        // The marker never equals real file contents, not even an empty file, so a missing file
        // fails every byte comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // Items in the combo's order, which is sorted (TheWindowAndItsControls checks isSorted).
    static QStringList list(const frmAppreciation& p) {
        QStringList out;
        for (int i = 0; i < control<forms::ComboBox>(p, "text1")->ListCount(); ++i)
            out << control<forms::ComboBox>(p, "text1")->itemText(i);
        return out;
    }
    // Loads the picker without showing it. Delete-on-unload is off so that the unique_ptr stays
    // the owner.
    std::unique_ptr<frmAppreciation> openCard() {
        auto p = std::make_unique<frmAppreciation>();
        p->setDeleteOnUnload(false);
        p->load();
        return p;
    }
    // The picker shown, as a double click opens it: the list has the focus and is filled.
    static std::unique_ptr<frmAppreciation> showPicker() {
        auto p = std::make_unique<frmAppreciation>();
        p->setDeleteOnUnload(false);
        p->Show();
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        // Lets the focus events that fill the list run before the test reads it.
        settle();
        return p;
    }
    // Types `phrase` in the new phrase box and clicks the picture button.
    static void addPhrase(frmAppreciation& p, const QString& phrase) {
        auto* box = control<QPlainTextEdit>(p, "Text2");
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        // Without the focus, keyClicks would not land in the box.
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, phrase);
        QTest::mouseClick(control<forms::CommandButton>(p, "Command1"), Qt::LeftButton);
        // Lets the click's handling, including any rewrite of the file, finish before the caller
        // checks.
        settle();
    }
    // A click on the list, which gives it the focus and drops it down; Escape closes it.
    static void backToTheList(frmAppreciation& p) {
        auto* list = control<forms::ComboBox>(p, "text1");
        QTest::mouseClick(list, Qt::LeftButton);
        settle();
        // Escape is sent to the drop-down view, so the view must be open first.
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(list->hasFocus());
    }

    // Removed along with the fixture, so each test starts with its own empty folder.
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

    // A control's design place and size in twips, with its font family and point size.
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
    EXPECT_EQ(forms::controlIndex(control<forms::OptionButton>(*p, "Option1", 1)), 1);
}

// "Bleu" and "Rouge" stand inside their frame, below its title and clear of its border, at
// the design's distance from the frame's side and from each other.
TEST_F(Picker, TheColourOptionsStandInsideTheirFrame) {
    // A valid one-line file, so opening the picker raises no message.
    writeBytes("B\r\n");
    auto p = showPicker();
    const auto* frame = control<forms::Frame>(*p, "Frame1");
    const auto* blue = control<forms::OptionButton>(*p, "Option1", 0);
    const auto* red = control<forms::OptionButton>(*p, "Option1", 1);
    for (const forms::OptionButton* option : {blue, red}) {
        SCOPED_TRACE(option->text().toStdString());
        EXPECT_EQ(option->parentWidget(), frame);
        const QRect inside = frame->contentsRect();
        const QRect place = option->geometry();
        EXPECT_TRUE(inside.contains(place))
            << "option from " << place.top() << " to " << place.bottom() << ", the frame's inside "
            << inside.top() << " to " << inside.bottom();
        // Every option stands 120 twips from the frame's side.
        EXPECT_FLOAT_EQ(forms::twipsLeft(option), 120);
        EXPECT_FLOAT_EQ(forms::twipsWidth(option), 1095);
        EXPECT_FLOAT_EQ(forms::twipsHeight(option), 240);
        EXPECT_EQ(option->font().family(), "MS Sans Serif");
        EXPECT_FLOAT_EQ(forms::fontSize(option), 9.75f);
    }
    // Red stands 360 twips below blue.
    EXPECT_FLOAT_EQ(forms::twipsTop(red) - forms::twipsTop(blue), 360);
    p->Unload();
}

// The file's path comes from the folder of CheminBase and is also stored in the session.
TEST_F(Picker, ThePhraseFileLiesBesideTheDatabase) {
    EXPECT_EQ(phraseFilePath(), file);
    EXPECT_EQ(session().FichierAppreciations, file);
}

TEST_F(Picker, AddingAPhraseRewritesTheWholeFile) {
    // The empty line and the file's order are kept on rewrite; only the list omits empty lines and
    // sorts.
    writeBytes("b\r\n\r\n\xC3\x89"
               "crit\r\nA\r\n"); // b, an empty line, Écrit, A
    auto p = showPicker();
    EXPECT_EQ(list(*p), (QStringList{"A", "b", "Écrit"})); // empty lines are not listed

    addPhrase(*p, "c");
    // The new phrase goes at the end of the file with CR LF, after the untouched earlier lines.
    EXPECT_EQ(bytes(), QByteArray("b\r\n\r\n\xC3\x89"
                                  "crit\r\nA\r\nc\r\n"));
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "");
    backToTheList(*p); // the new phrase in its sorted place
    EXPECT_EQ(list(*p), (QStringList{"A", "b", "c", "Écrit"}));
    // After coming back, no item is selected.
    EXPECT_EQ(control<forms::ComboBox>(*p, "text1")->ListIndex(), -1);

    // Duplicates are neither refused nor merged, in the list or in the file.
    addPhrase(*p, "A"); // the same phrase twice shows twice
    backToTheList(*p);
    EXPECT_EQ(list(*p), (QStringList{"A", "A", "b", "c", "Écrit"}));
    EXPECT_EQ(bytes(), QByteArray("b\r\n\r\n\xC3\x89"
                                  "crit\r\nA\r\nc\r\nA\r\n"));
    EXPECT_TRUE(responder.texts().isEmpty());
    p->Unload();
}

// The list is read once per opening: coming back to it does not read the file again, and
// the next opening reads the file as it then is.
TEST_F(Picker, TheFileIsReadOncePerOpening) {
    writeBytes("B\r\n");
    auto p = showPicker();
    // The file changes on disk while the picker is open.
    writeBytes("C\r\nD\r\n"); // changed meanwhile
    backToTheList(*p);
    EXPECT_EQ(list(*p), QStringList{"B"});

    addPhrase(*p, "A"); // the addition rewrites the file as it is now
    // The rewrite starts from the file's current content, C and D, not from the list.
    EXPECT_EQ(bytes(), QByteArray("C\r\nD\r\nA\r\n"));
    backToTheList(*p);
    // The shown list keeps the first reading and gains only the added phrase.
    EXPECT_EQ(list(*p), (QStringList{"A", "B"}));
    p->Unload();

    auto again = showPicker();
    // A new opening reads the file again: C, D, A, listed sorted.
    EXPECT_EQ(list(*again), (QStringList{"A", "C", "D"}));
    again->Unload();
    EXPECT_TRUE(responder.texts().isEmpty());
}

// A long list drops down below the box, as many lines as fit, with a scroll bar for the rest.
TEST_F(Picker, ALongListDropsDownBelowTheBoxAndScrolls) {
    // 30 lines, "Phrase 10" to "Phrase 39". Two-digit numbers make text order match numeric order,
    // so End reaches "Phrase 39".
    QByteArray lines;
    for (int i = 10; i < 40; ++i)
        lines += "Phrase " + QByteArray::number(i) + "\r\n";
    writeBytes(lines);
    auto p = showPicker();
    auto* list = control<forms::ComboBox>(*p, "text1");
    QTest::mouseClick(list, Qt::LeftButton);
    settle();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    // The top of the drop-down is at or below the bottom edge of the box.
    EXPECT_GE(view->mapToGlobal(QPoint(0, 0)).y(),
              list->mapToGlobal(QPoint(0, list->height())).y());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(list->Text(), "Phrase 39");
    p->Unload();
}

TEST_F(Picker, AnEmptyNewPhraseIsRefused) {
    writeBytes("B\r\n");
    auto p = openCard();
    p->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    // A real message box instead of the responder, so the refusal is shown and closed as on
    // screen.
    RealMessageBox boxes;
    QTest::mouseClick(control<forms::CommandButton>(*p, "Command1"), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{"Veuillez saisir une appréciation"});
    EXPECT_EQ(bytes(), QByteArray("B\r\n"));
    // The refusal leaves the file untouched and returns the focus to the new phrase box.
    EXPECT_TRUE(control<QPlainTextEdit>(*p, "Text2")->hasFocus());
    p->Unload();
}

TEST_F(Picker, AMissingFileGivesAMessageAndAnEmptyList) {
    // With no file written, reading it gives one message naming the path with native separators.
    auto p = showPicker(); // the list is read when it receives the focus, as the picker opens
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains(QDir::toNativeSeparators(file)));
    EXPECT_EQ(control<forms::ComboBox>(*p, "text1")->ListCount(), 0);
    responder.clear();

    // Adding to a missing file keeps the phrase and creates nothing.
    addPhrase(*p, "Nouvelle");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
    // The typed phrase stays in the box, and no file is created.
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "Nouvelle");
    EXPECT_FALSE(QFile::exists(file));
    p->Unload();
}

TEST_F(Picker, WhatIsReadAsAPhraseFile) {
    // Exactly kMaxPhraseFileBytes bytes: kMaxPhraseFileBytes − 2 letters plus CR LF. Appending "b"
    // makes it one byte over.
    const QByteArray atTheLimit = QByteArray(kMaxPhraseFileBytes - 2, 'a') + "\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QStringList> lines;
        const char* says; // what the message says when the file is not read
    };
    const std::vector<Case> cases = {
        // Windows-1252, as the old program wrote it: è, “ ” and œ.
        {"Windows-1252",
         "Tr\xE8s bien\r\n\x93"
         "Bravo\x94\r\nS\x9Cur\r\n",
         QStringList{"Très bien", "“Bravo”", "Sœur"}, ""},
        {"UTF-8, any line end", QString("Très bien\r\nÉlève sérieux\nSans fin").toUtf8(),
         QStringList{"Très bien", "Élève sérieux", "Sans fin"}, ""},
        {"as large as a phrase list may be", atTheLimit,
         QStringList{QString(kMaxPhraseFileBytes - 2, 'a')}, ""},
        {"one byte larger", atTheLimit + "b", std::nullopt, "trop grand"},
        {"a NUL byte", QByteArray("Bien\r\n\0Mal\r\n", 12), std::nullopt,
         "n'est pas un fichier texte"},
        {"UTF-16", QByteArray("\xFF\xFE") + QByteArray("B\0i\0e\0n\0\r\0\n\0", 12), std::nullopt,
         "n'est pas un fichier texte"},
        {"a byte Windows-1252 leaves unused", "Tr\xE8s bien\r\n\x81\r\n", std::nullopt,
         "n'est pas un fichier texte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.bytes);
        // `lines` is empty when the file is refused; `error` then names the file in native form
        // and gives the reason.
        const PhraseFile read = readPhraseFile(file);
        EXPECT_EQ(read.lines, c.lines);
        if (!c.lines) {
            EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(file)))
                << read.error.toStdString();
            EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
        }
    }
}

// A Windows-1252 file is read, and adding a phrase rewrites the whole file as UTF-8.
TEST_F(Picker, AnOldFileIsRewrittenInUtf8) {
    writeBytes("Tr\xE8s bien\r\n");
    auto p = showPicker();
    addPhrase(*p, "Encore");
    EXPECT_EQ(bytes(), QString("Très bien\r\nEncore\r\n").toUtf8());
    p->Unload();
}

// A file written larger than a phrase list may be would not be read again.
TEST_F(Picker, NoRewriteMakesTheFileTooLarge) {
    writeBytes("B\r\n");
    // With CR LF after each line the result would be 3 + (kMaxPhraseFileBytes − 2) =
    // kMaxPhraseFileBytes + 1 bytes, one more than a read accepts.
    const QStringList lines{"B", QString(kMaxPhraseFileBytes - 4, 'a')};
    // A value in the optional means the write was refused; the old file stays as it was.
    const auto refusal = writePhraseFile(file, lines);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains("trop grand")) << refusal->toStdString();
    EXPECT_EQ(bytes(), QByteArray("B\r\n"));
}

TEST_F(Picker, AFailedRewriteLeavesTheOldFile) {
    writeBytes("B\r\n");
    auto p = openCard();
    control<QPlainTextEdit>(*p, "Text2")->setPlainText("A");
    {
        // The folder is unwritable only within this block, and writable again when `frozen` goes
        // out of scope, so the temporary folder can still be removed.
        test::ImmutablePath frozen(dir.path());
        if (!frozen.ok())
            GTEST_SKIP() << "cannot make a folder unwritable here";
        // The button's handler is called directly, without showing the picker.
        p->Command1_Click();
    }
    EXPECT_EQ(bytes(), QByteArray("B\r\n"));
    // A failed rewrite keeps the typed phrase for another try and gives one message naming the
    // file.
    EXPECT_EQ(control<QPlainTextEdit>(*p, "Text2")->toPlainText(), "A");
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("Appréciations.txt"));
}

// Runs `action` on the picker once it is shown modally and active.
void whenOpen(std::function<void(frmAppreciation&)> action) {
    // A zero-delay timer fires once the event loop runs, which is while the picker opened by the
    // next call is up. Only the first picker found is acted on; if none is open, the test fails.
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

// Choosing a phrase and "Rouge" (option index 1), then "OK", appends the phrase in red: 6 blue
// letters for "Bien" and CR LF, then 13 red for "Des progrès" (11 characters) and CR LF.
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
    // The picker is no longer among the open forms once the insertion returns.
    for (forms::Form* f : forms::openForms())
        EXPECT_NE(f->name(), "frmAppreciation"); // unloaded after use
}

// Both "OK" with nothing chosen and the close box, even after a phrase was chosen, leave the box's
// text and colours as they were.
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
