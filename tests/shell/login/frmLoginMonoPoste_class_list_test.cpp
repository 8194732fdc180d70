// The login's class list over a file that holds a class twice (the table has no key on the
// class name): each class is listed once.

#include "login_fixture.h"

#include "support/qstring_print.h"

using namespace ovane;
using namespace ovane::test;

namespace {

QStringList items(const forms::ComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

class ClassList : public TeacherLoginTest {};

} // namespace

TEST_F(ClassList, AClassStoredTwiceIsListedOnce) {
    fixture.addClass(QStringLiteral("CM2"), teacherId); // her CM2 a second time
    fixture.addClass(QStringLiteral("CE1"), teacherId);
    fixture.addClass(QStringLiteral("CE1"), teacherId);
    const int other = fixture.addTeacher(QStringLiteral("MARTIN"), QStringLiteral("Luc"));
    fixture.addClass(QStringLiteral("CM2"), other);
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    ASSERT_EQ(QApplication::focusWidget(), ui.LogUserName);
    QTest::keyClick(ui.LogUserName, Qt::Key_Tab); // leaving the user box fills the list
    EXPECT_EQ(items(ui.ComboClasse), (QStringList{"CE1", "CM2"}));
    EXPECT_TRUE(responder.messages().empty());
}
