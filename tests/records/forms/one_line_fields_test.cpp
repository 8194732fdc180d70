// Names, first names, classes and subjects are one line: a text pasted into their boxes or
// into a cell of the teachers grid brings no tab or line end into the tables.

#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/frmELEVES.h"
#include "records/forms/frmGrilleProf.h"
#include "records/forms/frmMATIERES.h"
#include "records/forms/frmPROFESSEURS.h"

#include <QClipboard>
#include <QRegularExpression>
#include <functional>

using namespace ovane;
using ovane::test::FormsFixture;
using ovane::test::MdiHost;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// Types each key to the widget that has the focus (in a grid the first key opens the cell's
// editor), then pastes with Ctrl+V.
void typeThenPaste(const QString& typed, const QString& clipboard) {
    // The focus is looked up again for each character, because the first key in a grid cell moves
    // it into the editor that key opens.
    for (const QChar c : typed)
        QTest::keyClicks(focused(), QString(c));
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    // Processing events lets the paste land before the caller reads the box or moves on.
    QApplication::processEvents();
}

// A box clicked, its text selected whole, then typed and pasted into.
void replaceText(QLineEdit* box, const QString& typed, const QString& clipboard) {
    // The click gives the box the focus that typeThenPaste sends its keys to.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeThenPaste(typed, clipboard);
    // The box shows what is stored.
    EXPECT_FALSE(box->text().contains(QRegularExpression("[\t\r\n]"))) << box->text().toStdString();
}

struct OneLine : FormsFixture {
    ~OneLine() {
        // Any teachers grid still open is unloaded, found among the open forms so that none is
        // created.
        for (forms::Form* f : forms::openForms())
            if (qobject_cast<frmGrilleProf*>(f))
                f->Unload();
    }
    // The rows of a table, their fields joined by "|", in rowid order.
    QStringList rows(const QString& select) {
        QStringList out;
        auto rs = database.db()->openRecordset(select);
        // Only field 0 is read, so each select joins its columns into one string.
        for (; !rs->eof(); rs->moveNext())
            out << rs->field(0).toString();
        return out;
    }
};

// Each case runs in a fresh fixture and MdiHost and mixes typed keys with a pasted clipboard full
// of tabs and line ends. It then checks the stored rows and that no message was shown.
TEST(OneLineFields, NoTabOrLineEndReachesTheTables) {
    struct Case {
        const char* what;
        std::function<void(OneLine&)> enter;
        QString select;
        QStringList rows;
    } cases[] = {
        {"the classes form",
         [](OneLine& t) {
             auto* f = t.open<frmCLASSES>();
             QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
             // Typing "cm" then pasting "2\r\n" stores "cm2": the trailing line end is dropped and
             // the case is kept.
             replaceText(test::txtFields(f, 0), "cm", "2\r\n");
             QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
         },
         "SELECT id_classe FROM CLASSES ORDER BY rowid;",
         {"CE1", "cm2"}},
        {"the teachers form",
         [](OneLine& t) {
             auto* f = t.open<frmPROFESSEURS>();
             QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
             // Pasting "\tMARTIN\tLuc\r\n" into an empty box stores "MARTIN Luc": the inner tab
             // becomes a space, and the outer tab and line end go.
             replaceText(test::txtFields(f, 1), "", "\tMARTIN\tLuc\r\n");
             replaceText(test::txtFields(f, 2), "lu", "cie\n");
             QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
         },
         "SELECT Nom || '|' || Prénom FROM PROFESSEURS ORDER BY rowid;",
         {"DURAND|Anne", "MARTIN Luc|lucie"}},
        {"the pupils form",
         [](OneLine& t) {
             auto* f = t.open<frmELEVES>();
             QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
             replaceText(test::txtFields(f, 1), "", "petit\r\n");
             // Typing "hu" then pasting "go\t\r\n\r\n" stores "hugo", with every trailing tab and
             // line end gone.
             replaceText(test::txtFields(f, 2), "hu", "go\t\r\n\r\n");
             // The date typed day first is stored as 2017-09-01.
             replaceText(test::txtFields(f, 3), "", "01/09/2017\r\n");
             replaceText(test::txtFields(f, 5), "", "CE1\r\n");
             QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
         },
         "SELECT Nom || '|' || Prénom || '|' || [date de naissance] || '|' || id_classe FROM "
         "ELEVES ORDER BY rowid;",
         {"petit|hugo|2017-09-01|CE1"}},
        {"the subjects form",
         [](OneLine& t) {
             auto* f = t.open<frmMATIERES>();
             // The line break inside "ture\r\net écriture" becomes one space, giving "Lecture et
             // écriture".
             replaceText(test::txtFields(f, 1), "Lec", "ture\r\net écriture");
             QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
         },
         "SELECT matière FROM MATIERES WHERE id_mat = 1;",
         {"Lecture et écriture"}},
        {"the teachers grid",
         [](OneLine& t) {
             t.open<frmPROFESSEURS>()->cmdGrid_Click();
             frmGrilleProf& g = forms::defaultInstance<frmGrilleProf>();
             g.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
             // The grid must accept the move to row 1, column 0 before any key is sent.
             ASSERT_TRUE(
                 test::control<grid::DBGrid>(g, "DBGrid1")->setCurrentCell(1, 0)); // the empty row
             // Typing "aa" then pasting "ron\r\n" stores "aaron" as the name. Tab then moves on to
             // the first name, where "pa" and "ul\t" give "paul".
             typeThenPaste("aa", "ron\r\n");
             QTest::keyClick(focused(), Qt::Key_Tab);
             typeThenPaste("pa", "ul\t");
             // OK writes the row that is still being edited.
             QTest::mouseClick(test::control<forms::CommandButton>(g, "CmdOk"), Qt::LeftButton);
         },
         "SELECT Nom || '|' || Prénom FROM PROFESSEURS ORDER BY rowid;",
         {"DURAND|Anne", "aaron|paul"}},
    };
    for (const Case& c : cases) {
        OneLine t;
        MdiHost host;
        c.enter(t);
        EXPECT_EQ(t.rows(c.select), c.rows) << c.what;
        EXPECT_TRUE(t.responder.texts().isEmpty())
            << c.what << " " << t.responder.texts().join("|").toStdString();
    }
}

} // namespace
