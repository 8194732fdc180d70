// A phrase file that is no phrase list, met by a teacher double-clicking an appreciation box
// of a report card: a message names the file, the picker opens with an empty list, the
// card keeps its text and the file is never rewritten, not even by the picture button.

#include "card_fixture.h"

#include "platform/forms/form.h"
#include "report_card/window/frmAppreciation.h"
#include "support/coloured_box.h"
#include "support/file_helpers.h"
#include "support/window_events.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* says;
};

std::vector<BadFile> badFiles() {
    return {
        {"a NUL byte", QByteArray("Bon travail\r\n\0\r\n", 16), "n'est pas un fichier texte"},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "B\0o\0n\0\r\0\n\0",
                    12),
         "n'est pas un fichier texte"},
        {"not UTF-8, and a byte Windows-1252 leaves unused", "Tr\xE8s bien\r\n\x8D\r\n",
         "n'est pas un fichier texte"},
        {"larger than a phrase list", QByteArray(kMaxPhraseFileBytes / 4, 'a').repeated(4) + "\r\n",
         "trop grand"},
    };
}

class BadPhraseFile : public CardTest {
protected:
    QString phraseFile() const { return database.folder() + "/Appréciations.txt"; }
};

} // namespace

TEST_F(BadPhraseFile, IsNeitherListedNorRewritten) {
    openCard();
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    loadPupilNamed("MARTIN");
    forms::RichTextEdit* box = AprGrale();
    fillBox(*box, {{"Bien" + kCrLf, kColorRed}});

    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        ASSERT_TRUE(writeFileBytes(phraseFile(), bad.bytes));
        responder.clear();
        int listed = -1;
        QString typedLeft;
        QTimer::singleShot(0, [&] {
            for (forms::Form* f : forms::openForms())
                if (auto* picker = qobject_cast<frmAppreciation*>(f)) {
                    EXPECT_TRUE(QTest::qWaitForWindowActive(picker));
                    settle();
                    listed = control<forms::ComboBox>(*picker, "text1")->ListCount();
                    // A new phrase and the picture button: the file is not rewritten.
                    auto* text2 = control<QPlainTextEdit>(*picker, "Text2");
                    QTest::mouseClick(text2->viewport(), Qt::LeftButton);
                    QTest::keyClicks(text2, QStringLiteral("Nouvelle"));
                    QTest::mouseClick(control<forms::CommandButton>(*picker, "Command1"),
                                      Qt::LeftButton);
                    typedLeft = text2->toPlainText();
                    QTest::mouseClick(control<forms::CommandButton>(*picker, "Command2"),
                                      Qt::LeftButton);
                }
        });
        QTest::mouseDClick(box->viewport(), Qt::LeftButton);
        settle();

        EXPECT_EQ(listed, 0) << "the picker opens with an empty list";
        EXPECT_EQ(typedLeft, "Nouvelle");
        // Once as the list is read, once for the picture button.
        ASSERT_EQ(responder.texts().size(), 2) << responder.texts().join('|').toStdString();
        for (const QString& text : responder.texts()) {
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(phraseFile())))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(bad.says))) << text.toStdString();
        }
        EXPECT_TRUE(fileBytes(phraseFile()) == bad.bytes) << "the file is left as it was";
        EXPECT_EQ(box->text(), "Bien" + kCrLf);
        EXPECT_EQ(colorLetters(*box), "rrrrrr");
    }
    for (forms::Form* f : forms::openForms())
        EXPECT_NE(f->name(), "frmAppreciation"); // unloaded after use
}
