// The exams form's pupil list over a file that holds the class twice (the table has no key on
// the class name): each pupil is listed once.

#include "forms_fixture.h"
#include "records/forms/frmEXAMENS.h"

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

QStringList pupilsListed(const frmEXAMENS* f) {
    const auto* list = test::control<forms::ComboBox>(*f, "CboEleve");
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

TEST(ExamsFormPupilList, AClassStoredTwiceListsEachPupilOnce) {
    FormsFixture t;
    t.database.addClass("CE1", t.teacher); // CE1 a second time
    t.database.addClass("ce1", t.teacher); // and in other letters, the same class to the engine
    t.database.addPupil("PETIT", "Hugo", QDate(2018, 5, 6), true, "CE1");
    t.database.addPupil("MARTIN", "Léa", QDate(2018, 3, 4), false, "CE1");
    t.database.addPupil("MARTIN", "Paul", QDate(2018, 1, 1), true, "CE1"); // one family name
    auto* f = t.open<frmEXAMENS>();
    EXPECT_EQ(pupilsListed(f), (QStringList{"MARTIN", "MARTIN", "PETIT"}));
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

} // namespace
