// Pasting a list of pupils into the pupil grid: long lists, blank lines, a pupil being typed,
// a list that is written whole or not at all, the paste keys in a cell being typed, and the
// tabs and line ends of a pasted text.

#include "pupil_grid_window.h"

#include "platform/settings/settings_store.h"
#include "support/full_disk_vfs.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWindow>
#include <functional>
#include <sqlite3.h>

using namespace ovane;
using namespace ovane::test;

namespace {

const QString kDates1901 =
    QStringLiteral("Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !");

struct PupilPaste : PupilGridWindow {
    int count(const QString& where = "1=1") {
        auto rs = database.db()->openRecordset("SELECT COUNT(*) FROM ELEVES WHERE " + where + ";");
        return rs->field(0).toInt();
    }
};

// A pasted text holds at most 32767 lines, the limit of its 16-bit counts: a list of exactly
// that many is pasted whole; one line more is refused with a message, and nothing is pasted.
TEST(PupilPaste, ThirtyTwoThousandSevenHundredSixtySevenLinesAndNotOneMore) {
    struct Case {
        int lines;
        int pasted;
        QStringList messages;
    } cases[] = {
        {32767, 32767, {kDates1901}},
        {32768, 0, {"Le texte collé compte plus de 32767 lignes : rien n'a été collé."}},
    };
    for (const Case& c : cases) {
        PupilPaste g;
        g.openActive();
        g.paste(QString("x\ty\r\n").repeated(c.lines));
        EXPECT_EQ(g.data()->recordCount(), c.pasted) << c.lines;
        EXPECT_EQ(g.count("id_classe = 'CE1'"), c.pasted) << c.lines;
        EXPECT_EQ(g.responder.texts(), c.messages) << c.lines;
        EXPECT_EQ(g.grid->Row(), c.pasted); // on the empty row, after the list
    }
}

// A blank line (nothing but blanks and separators) holds no pupil: it is skipped, where it
// used to store a pupil without a name born on 01/01/1901.
TEST(PupilPaste, BlankLinesAreSkipped) {
    struct Case {
        QString text;
        QStringList rows;
        QStringList messages;
    } cases[] = {
        {"a\tb\r\n\r\n\t\r\n  \t \r\nc\td\r\n\r\n",
         {"A|B|01/01/1901||CE1|a", "C|D|01/01/1901||CE1|a"},
         {kDates1901}},
        {"a\tb\t01/02/2015\r\n\t\t\r\n \t\t \r\nc\td\t\r\n",
         {"A|B|01/02/2015||CE1|a", "C|D|||CE1|a"},
         {}},
        {"\t\r\n\r\n", {}, {}},
    };
    for (const Case& c : cases) {
        PupilPaste g;
        g.openActive();
        g.paste(c.text);
        EXPECT_EQ(g.stored(), c.rows) << c.text.toStdString();
        EXPECT_EQ(g.data()->recordCount(), c.rows.size()) << c.text.toStdString();
        EXPECT_EQ(g.responder.texts(), c.messages) << c.text.toStdString();
    }
}

// A pupil typed in the empty row and not written yet is kept, sex included; the list goes
// after it.
TEST(PupilPaste, APupilBeingTypedIsKeptAndTheListGoesAfterIt) {
    PupilPaste g;
    g.openActive();
    typeAcross({"durand", "luc", "05/04/2015", "-1"}, Qt::Key_Tab);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier); // back to the birth date, the row not written
    ASSERT_EQ(g.count(), 0);
    g.paste("martin\tpaul\r\npetit\tlou\r\n");
    EXPECT_EQ(g.stored(),
              (QStringList{"DURAND|Luc|05/04/2015|-1|CE1|a", "MARTIN|Paul|01/01/1901||CE1|a",
                           "PETIT|Lou|01/01/1901||CE1|a"}));
    EXPECT_EQ(test::cell(g.grid, 0, 0), "DURAND");
    EXPECT_EQ(test::cell(g.grid, 2, 0), "PETIT");
    EXPECT_EQ(g.grid->Row(), 3);
}

// A paste is one transaction: when the engine refuses one line of a long list (here a trigger
// standing in for a full disk or a kill), none of the list is in the file or the grid.
TEST(PupilPaste, AListIsWrittenWholeOrNotAtAll) {
    PupilPaste g;
    g.database.addPupil("ANCIEN", "Luc", QDate(2015, 3, 1), true, "CE1");
    ASSERT_EQ(sqlite3_exec(g.database.db()->handle(),
                           "CREATE TRIGGER refus BEFORE INSERT ON ELEVES WHEN NEW.Nom = 'BOUM' "
                           "BEGIN SELECT RAISE(ABORT, 'refusé'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    g.openActive();
    QString text;
    for (int i = 1; i <= 3000; ++i)
        text += (i == 2000 ? QString("boum") : QString("eleve%1").arg(i)) + "\tun\r\n";
    g.paste(text);
    EXPECT_EQ(g.count(), 1);
    EXPECT_EQ(g.data()->recordCount(), 1);
    EXPECT_EQ(g.grid->rowCount(), 2);
    ASSERT_EQ(g.responder.texts().size(), 1);
    EXPECT_TRUE(g.responder.texts()[0].startsWith(
        "Ovane ne peut pas enregistrer la ligne 2000 du texte collé : "));
    EXPECT_TRUE(g.responder.texts()[0].endsWith("Aucun élève de la liste n'a été ajouté."));
    // Once the engine accepts the list, the same paste lands whole.
    ASSERT_EQ(
        sqlite3_exec(g.database.db()->handle(), "DROP TRIGGER refus;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    g.responder.clear();
    g.paste(text);
    EXPECT_EQ(g.count(), 3001);
    EXPECT_EQ(g.data()->recordCount(), 3001);
    EXPECT_EQ(g.responder.texts(), QStringList{kDates1901});
}

// The cell being typed, if any.
QLineEdit* cellEditor(grid::DBGrid* grid) {
    for (QLineEdit* e : grid->view()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// A text dragged from another program and dropped after what the box shows.
void dropAtTheEnd(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    QMimeData mime;
    mime.setText(text);
    const QPoint at(box->width() - 2, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(box, &drop);
}

// The item of a cell editor's own menu whose text starts with `caption` ("Coller  Ctrl+V").
QAction* menuItem(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->text().remove(u'&').startsWith(caption))
            return a;
    return nullptr;
}

// A right click on the cell being typed opens its menu; a click on the menu's "Coller" pastes.
void pasteFromCellMenu(grid::DBGrid* grid) {
    QLineEdit* editor = cellEditor(grid);
    ASSERT_NE(editor, nullptr);
    QWindow* window = editor->window()->windowHandle();
    const QPoint at = editor->mapTo(editor->window(), editor->rect().center());
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened on the right click";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* paste = menuItem(menu, QStringLiteral("Coller"));
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(paste).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    QApplication::processEvents();
    // Without a window manager the closed menu does not give the grid's window back its
    // activation by itself.
    grid->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
}

// The paste keys pressed while a cell is being typed, and the "Coller" item of the cell's own
// menu, paste the clipboard as pupils, as the keys do on a cell not being typed: the cell
// typed ends first, and is written before the list; no text of the list goes into it. A cell
// its check refuses stops the paste: the message says why and nothing is pasted.
TEST(PupilPaste, PasteKeysAndTheCellMenuWhileACellIsTypedPasteTheListAsPupils) {
    struct Case {
        const char* what;
        std::function<void(PupilPaste&)> paste;
    } cases[] = {
        {"Ctrl+V", [](PupilPaste&) { pressKey(Qt::Key_V, Qt::ControlModifier); }},
        {"Ctrl+Shift+V",
         [](PupilPaste&) { pressKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Shift+Insert", [](PupilPaste&) { pressKey(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the cell's menu", [](PupilPaste& g) { pasteFromCellMenu(g.grid); }},
    };
    const QString list = "dupont\tjean\t12/05/2016\r\npetit\tlou\t01/02/2016\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PupilPaste g;
        g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        g.openActive();
        pressKey(Qt::Key_Down); // the empty row
        typeKeys("zzz");
        ASSERT_NE(cellEditor(g.grid), nullptr);
        QApplication::clipboard()->setText(list);
        ASSERT_NO_FATAL_FAILURE(c.paste(g));
        EXPECT_EQ(g.stored(),
                  (QStringList{"MARTIN|Paul|01/03/2015|-1|CE1|a", "ZZZ||||CE1|a",
                               "DUPONT|Jean|12/05/2016||CE1|a", "PETIT|Lou|01/02/2016||CE1|a"}));
        EXPECT_EQ(test::cell(g.grid, 1, 0), "ZZZ");
        EXPECT_EQ(g.grid->Row(), 4); // the empty row, after the list
        EXPECT_EQ(cellEditor(g.grid), nullptr);
        EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", the cell refused");
        PupilPaste g;
        g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        g.openActive();
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Right); // MARTIN's birth date
        typeKeys("abc");
        ASSERT_NE(cellEditor(g.grid), nullptr);
        QApplication::clipboard()->setText(list);
        g.responder.answer(forms::MsgResult::OK);
        ASSERT_NO_FATAL_FAILURE(c.paste(g));
        EXPECT_EQ(
            g.responder.texts(),
            QStringList{"le format des dates doit être de la forme JJ/MM/AAAA ex: 01/01/2000"});
        EXPECT_EQ(g.stored(), QStringList{"MARTIN|Paul|01/03/2015|-1|CE1|a"});
        EXPECT_EQ(g.data()->recordCount(), 1);
        EXPECT_EQ(test::cell(g.grid, 0, 2), "01/03/2015");
        EXPECT_EQ(g.grid->Row(), 0);
        EXPECT_EQ(g.grid->Col(), 2);
    }
}

// No tab or line end of a pasted text is stored with a pupil, whichever way it comes: the
// fields of a list cut by another separator than the tab, or a text dragged from another
// program and dropped into a cell being typed.
TEST(PupilPaste, NoTabOrLineEndIsStoredWithAPupil) {
    struct Case {
        const char* what;
        std::function<void(PupilPaste&)> enter;
        QStringList stored;
    } cases[] = {
        {"a list cut by semicolons",
         [](PupilPaste& g) {
             settings::SaveSetting("Ovane", "Settings", "Separateur", ";");
             g.paste("du\tpont;\tjean\t;12/05/2016\t\r\n\tpetit ; lou\x0b;01/02/2016\r\n");
         },
         {"DU PONT|Jean|12/05/2016||CE1|a", "PETIT | lou|01/02/2016||CE1|a"}},
        {"texts dropped into cells",
         [](PupilPaste& g) {
             auto dropAfter = [&](const QString& typed, const QString& dropped) {
                 typeKeys(typed);
                 dropAtTheEnd(cellEditor(g.grid), dropped);
             };
             dropAfter("du", "pont\r\n");
             pressKey(Qt::Key_Tab);
             dropAfter("je", "an\tpierre\t");
             pressKey(Qt::Key_Tab);
             dropAfter("1", "2/05/2016\n");
             pressKey(Qt::Key_Down); // the row left, and written
         },
         {"DUPONT|Jean pierre|12/05/2016||CE1|a"}},
    };
    for (const Case& c : cases) {
        PupilPaste g;
        g.openActive();
        c.enter(g);
        EXPECT_EQ(g.stored(), c.stored) << c.what;
        EXPECT_TRUE(g.responder.texts().isEmpty())
            << c.what << " " << g.responder.texts().join("|").toStdString();
    }
}

// After a paste longer than the grid is high, the grid shows the last pasted rows and the
// empty row below them, where the current cell is.
TEST(PupilPaste, TheGridScrollsToTheEmptyRowAfterTheList) {
    for (const QString& line : {QString("eleve\tun\t01/02/2016\r\n"), QString("eleve\tun\r\n")}) {
        PupilPaste g;
        g.openActive();
        g.paste(line.repeated(60));
        ASSERT_EQ(g.data()->recordCount(), 60);
        QApplication::processEvents();
        QTableView* v = g.grid->view();
        auto shown = [v](int row) {
            return v->viewport()->rect().contains(v->visualRect(v->model()->index(row, 0)));
        };
        EXPECT_EQ(g.grid->Row(), 60);
        EXPECT_TRUE(shown(60)) << line.toStdString();
        EXPECT_TRUE(shown(59)) << line.toStdString();
        EXPECT_FALSE(shown(0)) << line.toStdString();
    }
}

struct DiskFirst {
    test::FullDiskVfs disk; // before the fixture: its connections go through it
};

struct RefusedFile : DiskFirst, PupilPaste {
    ~RefusedFile() { db::Database::setBusyTimeout(3000); }
};

// A list the file refuses (held by another program, a full disk) is refused whole with the
// engine's message, which names the file; no line of the list is blamed. Once the file takes
// it again, the same paste lands.
TEST(PupilPaste, AFileThatRefusesTheListIsNamedNotALineOfIt) {
    struct Case {
        const char* what;
        const char* says;
        std::function<std::function<void()>(RefusedFile&)> refuse; // gives the release
    } cases[] = {
        {"locked by another program", "est verrouillé",
         [](RefusedFile& g) -> std::function<void()> {
             db::Database::setBusyTimeout(50);
             sqlite3* other = nullptr;
             EXPECT_EQ(sqlite3_open(g.database.path().toUtf8().constData(), &other), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             return [other] {
                 sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             };
         }},
        {"a full disk", "Le disque est plein",
         [](RefusedFile& g) -> std::function<void()> {
             g.disk.setFull(true);
             return [&g] { g.disk.setFull(false); };
         }},
    };
    for (const Case& c : cases) {
        RefusedFile g;
        g.openActive();
        const std::function<void()> release = c.refuse(g);
        g.paste("dupont\tjean\t12/05/2016\r\npetit\tlou\t01/02/2016\r\n");
        ASSERT_EQ(g.responder.texts().size(), 1) << c.what;
        const QString message = g.responder.texts()[0];
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_TRUE(message.contains(g.database.path())) << message.toStdString();
        EXPECT_FALSE(message.contains("ligne")) << message.toStdString();
        EXPECT_TRUE(message.endsWith("Aucun élève de la liste n'a été ajouté."))
            << message.toStdString();
        EXPECT_EQ(g.data()->recordCount(), 0) << c.what;
        release();
        EXPECT_EQ(g.count(), 0) << c.what;
        g.responder.clear();
        g.paste("dupont\tjean\t12/05/2016\r\npetit\tlou\t01/02/2016\r\n");
        EXPECT_TRUE(g.responder.texts().isEmpty()) << c.what;
        EXPECT_EQ(g.count(), 2) << c.what;
    }
}

} // namespace
