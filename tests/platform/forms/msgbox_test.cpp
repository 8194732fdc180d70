#include "platform/forms/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ovane::forms;

namespace {

// Waits for the message box, notes what it shows and presses the button captioned `press`
// (or Escape when empty).
struct BoxSeen {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void answerNextBox(BoxSeen* seen, const QString& press) {
    QTimer::singleShot(0, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(seen, press);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->buttons << b->text();
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                b->click();
    });
}

} // namespace

TEST(MsgBoxDialog, ShowsFrenchButtonsAndGivesTheAnswer) {
    struct Case {
        MsgButtons buttons;
        QString press; // empty: Escape
        QStringList captions;
        MsgResult result;
    };
    const Case cases[] = {
        {MsgButtons::OK, "OK", {"OK"}, MsgResult::OK},
        {MsgButtons::OK, "", {"OK"}, MsgResult::OK},
        {MsgButtons::OKCancel, "Annuler", {"OK", "Annuler"}, MsgResult::Cancel},
        {MsgButtons::OKCancel, "", {"OK", "Annuler"}, MsgResult::Cancel},
        {MsgButtons::YesNo, "&Non", {"&Oui", "&Non"}, MsgResult::No},
        {MsgButtons::YesNoCancel, "&Oui", {"&Oui", "&Non", "Annuler"}, MsgResult::Yes},
        {MsgButtons::YesNoCancel, "", {"&Oui", "&Non", "Annuler"}, MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        answerNextBox(&seen, c.press);
        const MsgResult r =
            MsgBox(QStringLiteral("Voulez vous enregistrer ?"), c.buttons, MsgIcon::Question);
        EXPECT_EQ(r, c.result) << c.press.toStdString();
        EXPECT_EQ(seen.title, QStringLiteral("Ovane"));
        EXPECT_EQ(seen.text, QStringLiteral("Voulez vous enregistrer ?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        QStringList sorted = seen.buttons, expected = c.captions;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected);
    }
}

TEST(MsgBoxResponder, AnswersInOrderThenByDefaultAndRecordsEverything) {
    MsgBoxResponder responder;
    responder.answer(MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("un"), MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("deux"), MsgButtons::YesNoCancel), MsgResult::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("trois"), MsgButtons::OKCancel, MsgIcon::Critical,
                     QStringLiteral("Erreur")),
              MsgResult::OK);
    ASSERT_EQ(responder.texts(), (QStringList{"un", "deux", "trois"}));
    EXPECT_EQ(responder.messages()[2].title, QStringLiteral("Erreur"));
    EXPECT_EQ(responder.messages()[2].icon, MsgIcon::Critical);
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("Ovane"));
}

TEST(MsgBoxResponder, ActionRunsWhenTheMessageShowsAndInnerResponderWins) {
    MsgBoxResponder outer;
    QString seen;
    outer.onNext([&](const ShownMessage& m) { seen = m.text; });
    MsgBox(QStringLiteral("a"));
    EXPECT_EQ(seen, QStringLiteral("a"));
    {
        MsgBoxResponder inner;
        inner.answer(MsgResult::Cancel);
        EXPECT_EQ(MsgBox(QStringLiteral("b"), MsgButtons::OKCancel), MsgResult::Cancel);
        EXPECT_EQ(inner.texts(), QStringList{"b"});
    }
    MsgBox(QStringLiteral("c"));
    EXPECT_EQ(outer.texts(), (QStringList{"a", "c"}));
}
