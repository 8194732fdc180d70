/*
 * Exercises the first-use form, which asks a new installation for its establishment, teacher
 * names, class and password. Each test shows the form modally and acts on it from a whenShown
 * callback, since Show blocks until the form is gone. On accept, the form writes a professeurs row
 * with the name upper-cased and the first name capitalized, a classes row in group "a", the
 * password file and an Etablissement setting; the login then prefills from them. A refused entry
 * brings a message, puts the focus back on its box and writes nothing.
 */
#include "login_fixture.h"

#include "platform/settings/settings_store.h"
#include "shell/login/frm1ereUtilisation.h"
#include "support/real_message_box.h"

#include <QClipboard>
#include <QTest>

using namespace ovane;
using namespace ovane::test;

namespace {

// Valid entries. The mixed case of the names shows the formatting on accept: dupont becomes DUPONT
// and mARIE becomes Marie.
struct Entries {
    QString school = QStringLiteral("Ecole Jules Ferry");
    QString teacherName = QStringLiteral("dupont");
    QString firstName = QStringLiteral("mARIE");
    QString className = QStringLiteral("CM1");
    QString password = QStringLiteral("Secret1");
    QString confirmation = QStringLiteral("Secret1");
};

// The first-use form's controls, found by the names the form gives them.
struct FirstUseControls {
    // Looks up each control on `form` by its object name. The pointers belong to the form and are
    // good only while it is loaded.
    explicit FirstUseControls(const QWidget& form)
        : TxtBahu(control<forms::TextBox>(form, "TxtBahu")),
          TxtNom(control<forms::TextBox>(form, "TxtNom")),
          TxtPrenom(control<forms::TextBox>(form, "TxtPrenom")),
          TxtClasse(control<forms::TextBox>(form, "TxtClasse")),
          TxtMdP(control<forms::TextBox>(form, "TxtMdP")),
          TxtConfirm(control<forms::TextBox>(form, "TxtConfirm")),
          CmdContinue(control<forms::CommandButton>(form, "CmdContinue")) {}

    forms::TextBox* TxtBahu;
    forms::TextBox* TxtNom;
    forms::TextBox* TxtPrenom;
    forms::TextBox* TxtClasse;
    forms::TextBox* TxtMdP;
    forms::TextBox* TxtConfirm;
    forms::CommandButton* CmdContinue;
};

// setText fills the boxes without moving the focus, so checks that run on leaving a box do not
// fire here; validation then comes from CmdContinue.
void fill(frm1ereUtilisation* f, const Entries& s) {
    const FirstUseControls ui(*f);
    ui.TxtBahu->setText(s.school);
    ui.TxtNom->setText(s.teacherName);
    ui.TxtPrenom->setText(s.firstName);
    ui.TxtClasse->setText(s.className);
    ui.TxtMdP->setText(s.password);
    ui.TxtConfirm->setText(s.confirmation);
}

class FirstUseTest : public LoginTestBase {
protected:
    int teachers() {
        return fixture.db()->openRecordset(QStringLiteral("professeurs"))->recordCount();
    }
    // The first-use form as Main shows it: modally, through its default instance; `during`
    // runs while it is shown.
    void showFirstUse(std::function<void(frm1ereUtilisation*)> during) {
        // Runs when the form appears, inside the modal loop started by the Show below.
        whenShown(QString::fromUtf8("frm1èreUtilisation"), [during](QWidget* w) {
            activate(w);
            during(asWindow<frm1ereUtilisation>(w));
            // When `during` left the form up, it is unloaded as if from the control menu, so that
            // the modal Show returns.
            if (w->isVisible())
                static_cast<forms::Form*>(w)->Unload(forms::UnloadMode::FromControlMenu);
        });
        forms::defaultInstance<frm1ereUtilisation>().Show(forms::ShowMode::Modal);
    }
};

} // namespace

TEST_F(FirstUseTest, AcceptAddsTeacherClassPasswordAndSettingThenTheLoginPrefills) {
    bool closed = false;
    whenShown(QString::fromUtf8("frm1èreUtilisation"), [&](QWidget* w) {
        auto* f = asWindow<frm1ereUtilisation>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), QStringLiteral("SAISIE DES COORDONNEES"));
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
        fill(f, Entries{});
        FirstUseControls(*f).CmdContinue->click();
        // Accepted means the form is both hidden and unloaded, checked while still inside the
        // callback.
        closed = !f->isVisible() && !f->isLoaded();
    });
    frmLoginMonoPoste* login = openLogin(); // the empty table brings the first-use form
    const LoginControls ui(*login);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(login->isLoaded());
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join('|').toStdString();

    auto teacherRows = fixture.db()->openRecordset(QStringLiteral("professeurs"));
    ASSERT_EQ(teacherRows->recordCount(), 1);
    EXPECT_EQ(teacherRows->field("nom").toString(), QStringLiteral("DUPONT"));
    EXPECT_EQ(teacherRows->field(QString::fromUtf8("Prénom")).toString(), QStringLiteral("Marie"));
    const int id = teacherRows->field("id_prof").toInt();
    auto classes = fixture.db()->openRecordset(QStringLiteral("classes"));
    ASSERT_EQ(classes->recordCount(), 1);
    EXPECT_EQ(classes->field("id_classe").toString(), QStringLiteral("CM1"));
    EXPECT_EQ(classes->field("id_prof").toInt(), id);
    EXPECT_EQ(classes->field("id_gpe").toString(), QStringLiteral("a"));

    const QByteArray bytes = passwordFileBytes();
    // 54 bytes is the single record this accept writes. AcceptReplacesAnEarlierPasswordFile finds
    // the same size after starting from two old records.
    ASSERT_EQ(bytes.size(), 54);
    EXPECT_FALSE(bytes.contains("Secret1"));
    const StructPass stored = record();
    EXPECT_EQ(stored.IdProf, id);
    // The password record keeps the name as typed, in lower case, while professeurs holds DUPONT.
    EXPECT_EQ(stored.userName().trimmed(), QStringLiteral("dupont")) << "the name as typed";
    // MemPass -1 goes with the login's Mem box being checked further down.
    EXPECT_EQ(stored.MemPass, -1);
    EXPECT_TRUE(stored.verifyPassword(QStringLiteral("Secret1")));
    EXPECT_EQ(session().NomSaisi, QStringLiteral("dupont"));
    EXPECT_EQ(session().PrenomSaisi, QStringLiteral("mARIE"));
    // The setting's section is the upper-case name followed by the teacher's id; for id 1 it is
    // DUPONT1.
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT" + QString::number(id), "Etablissement"),
              QStringLiteral("Ecole Jules Ferry"));

    EXPECT_EQ(ui.LogUserName->text(), QStringLiteral("DUPONT"));
    EXPECT_EQ(session().IdProfConnecte, id);
    leaveUserBox(login);
    EXPECT_EQ(ui.ComboClasse->count(), 1);
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked);
    choose(login, 0, QStringLiteral("CM1"));
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM1"));
}

TEST_F(FirstUseTest, EachMissingBoxIsRefusedAndNothingIsWritten) {
    struct Case {
        Entries entries;
        QString message;
        QString focus;
    };
    // Each case empties one box or changes only the case of the confirmation. The other boxes keep
    // their valid defaults.
    Entries noSchool, noFirstName, noClass, noPassword, wrongCase;
    noSchool.school.clear();
    noFirstName.firstName.clear();
    noClass.className.clear();
    noPassword.password.clear();
    noPassword.confirmation.clear();
    wrongCase.confirmation = QStringLiteral("secret1");
    const Case cases[] = {
        {noSchool, QString::fromUtf8("Veuillez saisir le nom de votre établissement."), "TxtBahu"},
        {noFirstName, QString::fromUtf8("Veuillez saisir votre prénom."), "TxtPrenom"},
        {noClass, QStringLiteral("Veuillez saisir le nom de votre classe."), "TxtClasse"},
        {noPassword, QStringLiteral("Veuillez saisir votre mot de passe."), "TxtMdP"},
        {wrongCase,
         QStringLiteral("Veuillez confirmer votre mot de passe, attention aux majuscules !"),
         "TxtConfirm"},
    };
    for (const Case& c : cases) {
        showFirstUse([&](frm1ereUtilisation* f) {
            // Real message boxes take the focus away from the form and give it back.
            // waitForFocusBack waits for that before the checks run.
            RealMessageBox boxes;
            fill(f, c.entries);
            QTest::mouseClick(FirstUseControls(*f).CmdContinue, Qt::LeftButton);
            boxes.waitForFocusBack();
            // A refusal leaves the form up; showFirstUse unloads it once this callback ends.
            EXPECT_TRUE(f->isVisible()) << c.message.toStdString();
            EXPECT_EQ(boxes.texts(), QStringList{c.message});
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
            // A wrong confirmation is emptied as well as focused, so it has to be typed again.
            if (c.focus == "TxtConfirm") {
                EXPECT_TRUE(FirstUseControls(*f).TxtConfirm->text().isEmpty());
            }
        });
        // Checked after each case, once the form has gone.
        EXPECT_EQ(teachers(), 0);
        EXPECT_FALSE(QFile::exists(passwordFile()));
    }
}

TEST_F(FirstUseTest, NamesAreFormattedAndALongPasswordIsCutAtTwenty) {
    Entries s;
    // An accented name, a one-letter first name, and a password of 25 characters.
    s.teacherName = QStringLiteral("Lefèvre");
    s.firstName = QStringLiteral("m");
    s.password = s.confirmation = QStringLiteral("abcdefghijklmnopqrstUVWXY");
    showFirstUse([&](frm1ereUtilisation* f) {
        fill(f, s);
        FirstUseControls(*f).CmdContinue->click();
    });
    auto teacherRows = fixture.db()->openRecordset(QStringLiteral("professeurs"));
    ASSERT_EQ(teacherRows->recordCount(), 1);
    // Upper-casing keeps the accent: Lefèvre becomes LEFÈVRE.
    EXPECT_EQ(teacherRows->field("nom").toString(), QString::fromUtf8("LEFÈVRE"));
    EXPECT_EQ(teacherRows->field(QString::fromUtf8("Prénom")).toString(), QStringLiteral("M"));
    EXPECT_EQ(record().userName().trimmed(), QString::fromUtf8("Lefèvre"));
    // Bytes 2 to 8 hold the name, with è stored as the single Latin-1 byte 0xE8, so each of the
    // seven characters takes one byte.
    EXPECT_EQ(passwordFileBytes().mid(2, 7), QByteArray("Lef\xE8vre"));
    // Twenty characters match and nineteen do not, so the stored password is exactly the first
    // twenty of the 25 typed.
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("abcdefghijklmnopqrst")));
    EXPECT_FALSE(record().verifyPassword(QStringLiteral("abcdefghijklmnopqrs")));
}

TEST_F(FirstUseTest, AcceptReplacesAnEarlierPasswordFile) {
    // The file starts with two records. After accept it is back to the 54 bytes of one record, and
    // only the new password verifies.
    writeRecord(1, 5, "VIEUX", "vieux", 0);
    writeRecord(2, 6, "VIEUX2", "vieux", 0);
    showFirstUse([&](frm1ereUtilisation* f) {
        fill(f, Entries{});
        FirstUseControls(*f).CmdContinue->click();
    });
    EXPECT_EQ(passwordFileBytes().size(), 54);
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("Secret1")));
}

TEST_F(FirstUseTest, LeavingAnEmptyFamilyNameAsksForIt) {
    showFirstUse([&](frm1ereUtilisation* f) {
        const FirstUseControls ui(*f);
        RealMessageBox boxes;
        // The click gives TxtNom the focus, so the Tab below really leaves the box.
        QTest::mouseClick(ui.TxtNom, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), ui.TxtNom);
        QTest::keyClick(ui.TxtNom, Qt::Key_Tab);
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Veuillez saisir votre nom.")});
        // The focus is sent back to the empty box.
        EXPECT_EQ(QApplication::focusWidget(), ui.TxtNom);
        // Once typed, the name lets the focus go on.
        boxes.clear();
        QTest::keyClicks(ui.TxtNom, QStringLiteral("dupont"));
        QTest::keyClick(ui.TxtNom, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ui.TxtPrenom);
        EXPECT_TRUE(boxes.boxes().empty());
    });
}

TEST_F(FirstUseTest, RefusedFirstUseEndsTheLoginWithoutATeacher) {
    int timesShown = 0;
    whenShown(QString::fromUtf8("frm1èreUtilisation"), [&](QWidget* w) {
        ++timesShown;
        w->close(); // the system's close: the form unloads without accepting
    });
    auto* login = new frmLoginMonoPoste;
    login->Show(forms::ShowMode::Modal); // returns at once: the login refused itself
    EXPECT_EQ(timesShown, 1);
    EXPECT_FALSE(login->OK);
    EXPECT_FALSE(login->isLoaded());
    EXPECT_EQ(teachers(), 0);
    ASSERT_EQ(responder.messages().size(), 1u);
    // The single message reports that there is no teacher, and the login is left unloaded.
    EXPECT_TRUE(responder.messages()[0].text.startsWith(QStringLiteral("Aucun enseignant")));
}

// The establishment, the names and the class pasted with their line ends or between tabs (a
// copied line, spreadsheet cells) are stored on one line, as their boxes show them; the
// password is taken as typed.
TEST_F(FirstUseTest, PastedEntriesAreStoredOnOneLine) {
    // Each paste replaces the whole text of a box that was already filled with valid entries.
    const struct {
        const char* box;
        QString pasted;
    } pastes[] = {
        {"TxtBahu", "Ecole\tJules Ferry\r\n"},
        {"TxtNom", "\tdupont\r\n"},
        {"TxtPrenom", "marie\tclaire\n"},
        {"TxtClasse", "CM1\r\n"},
    };
    showFirstUse([&](frm1ereUtilisation* f) {
        fill(f, Entries{});
        for (const auto& p : pastes) {
            auto* box = control<forms::TextBox>(*f, p.box);
            QTest::mouseClick(box, Qt::LeftButton);
            // Ctrl+A selects everything, so Ctrl+V replaces the box's text instead of adding to
            // it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QApplication::clipboard()->setText(p.pasted);
            // Sent to whichever widget holds the focus after the click.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        FirstUseControls(*f).CmdContinue->click();
    });
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join('|').toStdString();
    auto teacherRows = fixture.db()->openRecordset(QStringLiteral("professeurs"));
    ASSERT_EQ(teacherRows->recordCount(), 1);
    // "\tdupont\r\n" loses its tab and line end and is stored as DUPONT; "marie\tclaire\n" becomes
    // "Marie claire", with the tab turned into a space.
    EXPECT_EQ(teacherRows->field("nom").toString(), QStringLiteral("DUPONT"));
    EXPECT_EQ(teacherRows->field(QString::fromUtf8("Prénom")).toString(), "Marie claire");
    const int id = teacherRows->field("id_prof").toInt();
    EXPECT_EQ(fixture.db()->openRecordset("classes")->field("id_classe").toString(), "CM1");
    EXPECT_EQ(record().userName().trimmed(), QStringLiteral("dupont"));
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT" + QString::number(id), "Etablissement"),
              QStringLiteral("Ecole Jules Ferry"));
    // The password was not pasted, so the valid one typed from Entries still verifies.
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("Secret1")));
}
