#include "platform/settings/settings_store.h"
#include "pupil_grid_window.h"
#include "records/unplaced_control.h"
#include "support/window_controls.h"

using namespace ovane;
using ovane::test::PupilGridWindow;

namespace {

TEST(FrmGrilleEleve, ShowsTheClassPupilsAndNormalisesTypedNames) {
    PupilGridWindow g;
    g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
    g.database.addPupil("AUTRE", "Zoe", QDate(2015, 3, 1), true, "CM2");
    g.open();
    EXPECT_EQ(g.grid->rowCount(), 2); // one pupil and the empty row
    EXPECT_EQ(test::control<forms::TextBox>(*g.form, "TxtClasse")->text(), "CE1");
    EXPECT_EQ(g.grid->Columns(2).Caption(), "date de naissance");
    struct Case {
        int col;
        QString typed, shown;
    } cases[] = {
        {0, "dupont", "DUPONT"},      {1, "mARIE", "Marie"}, {1, "élodie", "Élodie"},
        {0, "élodie", "ÉLODIE"},      {1, "a", "A"},         {1, "jEAN-PIERRE", "Jean-pierre"},
        {2, "1/2/2000", "01/02/2000"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(g.type(0, c.col, c.typed)) << c.typed.toStdString();
        EXPECT_EQ(test::cell(g.grid, 0, c.col), c.shown) << c.typed.toStdString();
    }
    EXPECT_TRUE(g.responder.texts().isEmpty());
    ASSERT_TRUE(g.grid->setCurrentCell(1, 0)); // the row is written as it is left
    EXPECT_EQ(g.pupils()[0].familyName, "ÉLODIE");
    EXPECT_EQ(g.pupils()[0].firstName, "Jean-pierre");
    EXPECT_EQ(g.pupils()[0].birthDate.toDate(), QDate(2000, 2, 1));
}

TEST(FrmGrilleEleve, AnEditEndsWithOneEnterAndTabGoesAcrossThenOut) {
    PupilGridWindow g;
    g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
    g.openActive();
    ASSERT_TRUE(g.grid->setCurrentCell(0, 0));
    for (QChar ch : QString("durand")) // each key to the focused widget: the cell's editor
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // ends the edit; the Enter
    EXPECT_EQ(test::cell(g.grid, 0, 0), "DURAND");                // sent after it moves on
    EXPECT_EQ(g.grid->Row(), 0);
    EXPECT_EQ(g.grid->Col(), 1);
    QTest::keyClick(g.grid->view(), Qt::Key_Tab);
    EXPECT_EQ(g.grid->Col(), 2);
    ASSERT_TRUE(g.grid->setCurrentCell(0, 3));
    QTest::keyClick(g.grid->view(), Qt::Key_Tab); // after the last column: the next control
    EXPECT_TRUE(test::control<forms::CommandButton>(*g.form, "CmdOk")->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none")
        << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "");
}

TEST(FrmGrilleEleve, EmptiedCellsAndBadDatesAreRefusedWithTheirMessage) {
    PupilGridWindow g;
    g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
    g.open();
    struct Case {
        int col;
        QString typed, message;
    } cases[] = {
        {0, "", "saisissez le nom de l'élève."},
        {1, "", "saisissez le prénom de l'élève."},
        {2, "", "saisissez la date de naissance de l'élève."},
        {2, "31/02/2000", "le format des dates doit être de la forme JJ/MM/AAAA ex: 01/01/2000"},
        {2, "abc", "le format des dates doit être de la forme JJ/MM/AAAA ex: 01/01/2000"},
    };
    for (const Case& c : cases) {
        g.responder.clear();
        EXPECT_FALSE(g.type(0, c.col, c.typed));
        EXPECT_EQ(g.responder.texts(), QStringList{c.message});
        EXPECT_EQ(g.grid->Col(), c.col);
    }
    EXPECT_EQ(test::cell(g.grid, 0, 2), "01/03/2015");
    EXPECT_FALSE(g.data()->isDirty(0));
}

TEST(FrmGrilleEleve, ANewPupilGetsTheClassAndGroupOfTheWindow) {
    PupilGridWindow g;
    session().ClasseCourante = "CM1 \"B\""; // a class name with quotes
    g.database.addClass("CM1 \"B\"", g.teacher);
    g.database.addPupil("ANCIEN", "Luc", QDate(2015, 3, 1), true, "CM1 \"B\"");
    g.open();
    ASSERT_EQ(g.grid->rowCount(), 2);
    ASSERT_TRUE(g.type(1, 0, "petit"));
    ASSERT_TRUE(g.type(1, 1, "jules"));
    ASSERT_TRUE(g.type(1, 2, "05/04/2015"));
    g.form->CmdOk_Click();
    EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
    EXPECT_TRUE(g.form.isNull() || !g.form->isLoaded());
    const auto p = g.pupils();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].familyName, "PETIT");
    EXPECT_EQ(p[1].firstName, "Jules");
    EXPECT_EQ(p[1].schoolClass.toString(), "CM1 \"B\"");
    EXPECT_EQ(p[1].group.toString(), "a");
}

TEST(FrmGrilleEleve, TheWholeGridCheckGoesPassByPassAndRemembersTheFaultyCell) {
    PupilGridWindow g;
    const int a = g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    const int b = g.database.addPupil("BBB", "Deux", QDate(2015, 3, 1), true, "CE1");
    g.database.db()->execute(
        QString("UPDATE ELEVES SET Prénom = NULL WHERE id_eleve = %1;").arg(a));
    g.database.db()->execute(QString("UPDATE ELEVES SET Nom = NULL WHERE id_eleve = %1;").arg(b));
    g.database.addPupil("CCC", "trois", QDate(2015, 3, 1), true, "CE1");
    g.open(); // rows: (empty name) BBB, AAA, CCC
    g.form->CmdOk_Click();
    EXPECT_EQ(g.responder.texts(), QStringList{"saisissez le nom de l'élève."});
    EXPECT_EQ(g.form->ErreurSaisie, -1);
    EXPECT_EQ(g.form->LigneErreur, 0);
    EXPECT_EQ(g.form->ColonneErreur, 0);
    // The next accepted edit sends the current cell back to the faulty cell.
    ASSERT_TRUE(g.type(2, 1, "Trois"));
    EXPECT_EQ(g.grid->Row(), 0);
    EXPECT_EQ(g.grid->Col(), 0);
    ASSERT_TRUE(g.type(0, 0, "bbb"));
    g.responder.clear();
    g.form->CmdOk_Click(); // names pass (and are rewritten), then first names
    EXPECT_EQ(g.responder.texts(), QStringList{"saisissez le prénom de l'élève."});
    EXPECT_EQ(g.form->LigneErreur, 1);
    EXPECT_EQ(g.form->ColonneErreur, 1);
    ASSERT_TRUE(g.type(1, 1, "un"));
    g.responder.clear();
    g.form->CmdOk_Click();
    EXPECT_TRUE(g.responder.texts().isEmpty());
    EXPECT_TRUE(g.form.isNull() || !g.form->isLoaded());
    const auto p = g.pupils();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].firstName, "Un");
    EXPECT_EQ(p[1].familyName, "BBB");
    EXPECT_EQ(p[2].firstName, "Trois");
}

TEST(FrmGrilleEleve, ANewRowWithAFamilyNameOnlyKeepsTheWindowOpen) {
    PupilGridWindow g;
    g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    g.open();
    ASSERT_TRUE(g.type(1, 0, "nouveau"));
    g.form->CmdOk_Click();
    EXPECT_EQ(g.responder.texts(), QStringList{"Vous devez saisir le prénom de l'élève."});
    EXPECT_EQ(test::cell(g.grid, 1, 0), "NOUVEAU");
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.grid->Col(), 1);
    g.responder.clear();
    EXPECT_FALSE(g.form->Unload(forms::UnloadMode::FromControlMenu)); // the close box too
    EXPECT_EQ(g.responder.texts(), QStringList{"saisissez le prénom de l'élève."});
    EXPECT_TRUE(g.form->isLoaded());
}

TEST(FrmGrilleEleve, ANewRowWithoutItsBirthDateIsReportedOnIt) {
    PupilGridWindow g;
    g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    g.open();
    ASSERT_TRUE(g.type(1, 1, "jean"));
    ASSERT_TRUE(g.type(1, 0, "neuf"));
    g.form->CmdOk_Click();
    EXPECT_EQ(g.responder.texts(),
              QStringList{"Vous devez saisir la date de naissance de l'élève."});
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.form->ErreurSaisie, -1);
}

TEST(FrmGrilleEleve, APendingRowTheDatabaseRefusesIsReported) {
    PupilGridWindow g;
    g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    g.database.addPupil("BBB", "Deux", QDate(2015, 3, 1), true, "CE1");
    g.open();
    ASSERT_TRUE(g.type(0, 3, "5")); // sexe: no check in the grid, refused by the table
    g.form->CmdOk_Click();
    EXPECT_EQ(g.responder.texts(),
              QStringList{"Veuillez vérifier les dates de naissances ; Ovane ne peut pas "
                          "enregistrer vos dernières modifications."});
    EXPECT_TRUE(g.form->isLoaded());
    EXPECT_TRUE(g.form->Unload(forms::UnloadMode::FromControlMenu)); // no faulty cell recorded
}

TEST(FrmGrilleEleve, PastedListsAppendOneRowPerLine) {
    const QString tab = "\t";
    struct Case {
        QString text;
        QString separator;
        QStringList rows; // "NOM|Prénom|date" in grid order after the paste
        QStringList messages;
    } cases[] = {
        {"Dupont\tjean\t12/05/1992\r\nmartin\tPAUL\t03/11/1991\r\n",
         tab,
         {"DUPONT|Jean|12/05/1992", "MARTIN|Paul|03/11/1991"},
         {}},
        {"Dupont\tjean\r\nmartin\tPAUL\r\n",
         tab,
         {"DUPONT|Jean|01/01/1901", "MARTIN|Paul|01/01/1901"},
         {"Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !"}},
        {"Dupont\tjean\t12/05/1992\r\nmartin\tPAUL\t03/11/1991",
         tab,
         {"DUPONT|Jean|12/05/1992", "MARTIN|Paul|03/11/1991"},
         {}},
        {"Dupont\tjean\r\nmartin\tPAUL\t03/11/1991\textra",
         tab,
         {"DUPONT|Jean|01/01/1901", "MARTIN|Paul|01/01/1901"},
         {"Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !"}},
        {"Dupont;Jean",
         ";",
         {"DUPONT|Jean|01/01/1901"},
         {"Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !"}},
        {" dupont \tjean",
         tab,
         {" DUPONT |Jean|01/01/1901"},
         {"Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !"}},
        // Lone CR line breaks; a short line gets empty fields.
        {"Dupont\tjean\t12/05/1992\rmartin\r", tab, {"DUPONT|Jean|12/05/1992", "MARTIN||"}, {}},
        // A birth date that is not one is left empty and reported once, in the singular for
        // one line and in the plural for several.
        {"a\tb\tabc\r\nc\td\t1/1/2001\r\n",
         tab,
         {"A|B|", "C|D|01/01/2001"},
         {"La date de naissance de la ligne 1 ne se lit pas comme une date (JJ/MM/AAAA) : "
          "elle reste à saisir."}},
        {"a\tb\t31/02/2000\r\nc\td\tabc\r\ne\tf\t1/1/2001\r\n",
         tab,
         {"A|B|", "C|D|", "E|F|01/01/2001"},
         {"Les dates de naissance des lignes 1, 2 ne se lisent pas comme une date (JJ/MM/AAAA) : "
          "elles restent à saisir."}},
        {"", tab, {}, {}},
        {"seul\r\n", tab, {}, {}},
        {"a\tb\tc\td\r\n", tab, {}, {}},
    };
    for (const Case& c : cases) {
        PupilGridWindow g;
        settings::SaveSetting("Ovane", "Settings", "Separateur", c.separator);
        g.open();
        g.paste(c.text);
        QStringList rows;
        for (int r = 0; r < g.data()->recordCount(); ++r)
            rows << QStringList{test::cell(g.grid, r, 0), test::cell(g.grid, r, 1),
                                test::cell(g.grid, r, 2)}
                        .join("|");
        EXPECT_EQ(rows, c.rows) << c.text.toStdString();
        EXPECT_EQ(g.responder.texts(), c.messages) << c.text.toStdString();
        const auto p = g.pupils(); // written to the table, with the class and group
        ASSERT_EQ(p.size(), static_cast<size_t>(c.rows.size()));
        for (const auto& pupil : p) {
            EXPECT_EQ(pupil.schoolClass.toString(), "CE1");
            EXPECT_EQ(pupil.group.toString(), "a");
        }
        EXPECT_EQ(g.grid->Row(), g.data()->recordCount()); // on the new empty row
    }
}

TEST(FrmGrilleEleve, PastingKeysAndTooLongATextIsRefused) {
    PupilGridWindow g;
    g.open();
    QApplication::clipboard()->setText("a\tb\r\n");
    QTableView* v = g.grid->view();
    QTest::keyClick(v, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(v, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.data()->recordCount(), 0);
    QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.data()->recordCount(), 1);
    QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.data()->recordCount(), 2);
    g.responder.clear();
    g.paste(QString("x\ty\r\n").repeated(32768));
    EXPECT_EQ(g.data()->recordCount(), 2);
    EXPECT_EQ(g.responder.texts(),
              QStringList{"Le texte collé compte plus de 32767 lignes : rien n'a été collé."});
}

// The first pupil of a class, typed in the empty row, is written when "OK" or the close box
// closes the window, though the current cell never left the pupil's row.
TEST(FrmGrilleEleve, APupilTypedInTheEmptyRowIsWrittenAtClosing) {
    for (const bool okButton : {true, false}) {
        PupilGridWindow g;
        g.openActive();
        test::typeAcross({"dupont", "jean", "12/05/2015"}, Qt::Key_Tab);
        if (okButton)
            QTest::mouseClick(test::control<forms::CommandButton>(*g.form, "CmdOk"),
                              Qt::LeftButton);
        else
            EXPECT_TRUE(g.form->Unload(forms::UnloadMode::FromControlMenu));
        EXPECT_TRUE(g.form.isNull() || !g.form->isLoaded()) << okButton;
        EXPECT_EQ(g.stored(), QStringList{"DUPONT|Jean|12/05/2015||CE1|a"}) << okButton;
        EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
    }
}

TEST(FrmGrilleEleve, AControlAddedWithoutAPlaceIsALayoutFault) {
    PupilGridWindow g;
    g.open();
    EXPECT_EQ(test::faultsOfAnUnplacedControl(*g.form),
              QStringList{"frmGrilleEleve: the layout gives no place to Check1"});
}

} // namespace
