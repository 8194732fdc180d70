// The report card's pupil list over a file that holds the class twice (the table has no key
// on the class name): each pupil is listed once, and loads as usual.

#include "card_fixture.h"

#include "support/qstring_print.h"
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QVBoxLayout>

using namespace ovane;
using namespace ovane::test;

namespace {

class PupilList : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        auto* layout = new QVBoxLayout(&main);
        layout->addWidget(area);
        main.resize(1200, 900);
        forms::setMdiArea(area);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override {
        if (card) {
            responder.answer(forms::MsgResult::No); // the question of the close
            card->Unload();
        }
        card.reset();
        forms::setMdiArea(nullptr);
        CardTest::TearDown();
    }
    // A card shown, its pupil list entered with a click: the names it lists.
    QStringList listedOnClick() {
        openCard();
        card->Show();
        settle();
        QTest::mouseClick(Combo1(), Qt::LeftButton);
        settle();
        QStringList names;
        for (int i = 0; i < Combo1()->count(); ++i)
            names << Combo1()->itemText(i);
        QTest::keyClick(Combo1()->view(), Qt::Key_Escape);
        settle();
        return names;
    }

    QWidget main;
    QMdiArea* area = new QMdiArea;
};

} // namespace

TEST_F(PupilList, AClassStoredTwiceListsEachPupilOnce) {
    database.addClass("CM1", teacher); // CM1 a second time
    database.addClass("cm1", teacher); // and in other letters, the same class to the engine
    database.addClass("CM1", 99);      // another teacher's CM1 is not hers
    EXPECT_EQ(listedOnClick(), (QStringList{"DURAND", "MARTIN"}));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
}

TEST_F(PupilList, TwoPupilsOfOneFamilyNameAreStillListedTwice) {
    database.addClass("CM1", teacher);
    database.addPupil("MARTIN", "Zoé", makeDate(1, 1, 1992), false, "CM1");
    EXPECT_EQ(listedOnClick(), (QStringList{"DURAND", "MARTIN", "MARTIN"}));
}
