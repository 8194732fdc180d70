// A save refused by a full disk: the teacher is told in French, the card stays open with its
// text, and once there is room again the next save lands in the file.
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"
#include "report_card/save/save_report_card.h"
#include "report_card/window/card_fixture.h"
#include "report_card/window/frmDocument.h"
#include "report_card/window/register.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/coloured_box.h"
#include "support/full_disk_vfs.h"
#include "support/main_window.h"
#include "support/read_back.h"

#include <QPointer>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace ovane;
using namespace ovane::test;

namespace {

int pragma(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

// The general appreciation of the pupil's saved row, as another program reads the file.
QString storedGeneralAppreciation(const QString& path, int pupil) {
    return readAsAnotherProgram(
        path, QStringLiteral("SELECT Generale FROM \"BILAN TRIMESTRIEL\" WHERE id_eleve = %1")
                  .arg(pupil));
}

// Two stand-ins for a disk that fills up: the file may not grow beyond its size (the change
// is refused while it is written), or the disk refuses the write of the commit.
struct Disk {
    const char* name;
    std::function<void(bool full)> makeFull;
};

struct DiskFirst {
    FullDiskVfs disk; // before the fixture: its connection goes through it
};

// The report card's class and pupils, with the main window shown and active.
class FullDisk : protected DiskFirst, public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        session().FlagMonoposte = true;
        registerCardWindow();
        installSaveCommand();
        main = test::showMainWindow();
        ASSERT_TRUE(main->isActiveWindow());
    }
    void TearDown() override {
        responder.answer(forms::MsgResult::No);
        forms::unloadAllForms(forms::UnloadMode::FromCode);
        reportCardCommands().save = nullptr;
        frmDocument::checkedSave() = nullptr;
        CardTest::TearDown();
    }

    // Ctrl+N, then the pupil chosen and "OK" clicked.
    frmDocument* newCard() {
        QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
        auto* opened = qobject_cast<frmDocument*>(forms::openForms().last());
        if (!opened)
            return nullptr;
        opened->Combo1_GotFocus();
        control<forms::ComboBox>(*opened, "Combo1")->setText("MARTIN");
        QTest::mouseClick(control<forms::CommandButton>(*opened, "Command1"), Qt::LeftButton);
        return opened;
    }

    const std::vector<Disk> disks = {
        {"the file may not grow",
         [this](bool full) {
             sqlite3* h = database.db()->handle();
             const int pages = pragma(h, "PRAGMA page_count");
             pragma(h, QStringLiteral("PRAGMA max_page_count = %1").arg(full ? pages : 1073741823));
         }},
        {"the disk refuses the commit", [this](bool full) { disk.setFull(full); }},
    };

    frmMain* main = nullptr;
};

TEST_F(FullDisk, AFailedSaveKeepsTheCardOpenAndTheNextSaveLands) {
    for (const Disk& d : disks) {
        SCOPED_TRACE(d.name);
        QPointer<frmDocument> cardWindow = newCard();
        ASSERT_TRUE(cardWindow);
        ASSERT_EQ(cardWindow->pupilId(), martin);
        const QString before = storedGeneralAppreciation(database.path(), martin);
        // Longer than the room left in the file: the row needs pages of its own.
        const QString text = QString::fromUtf8(d.name) + QString(6000, u'x');
        control<forms::RichTextEdit>(*cardWindow, "AprGrale")
            ->setText(text + kCrLf, forms::kColorBlue);
        d.makeFull(true);

        responder.clear();
        QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier); // "Enre&gistrer"
        ASSERT_EQ(responder.texts().size(), 1);
        const QString message = responder.texts()[0];
        EXPECT_TRUE(message.startsWith("Le disque est plein")) << message.toStdString();
        EXPECT_TRUE(message.contains(database.path())) << message.toStdString();
        EXPECT_NE(sqlite3_get_autocommit(database.db()->handle()), 0);
        EXPECT_EQ(storedGeneralAppreciation(database.path(), martin), before);

        // Closed with Yes to the question: the save fails again and the card stays.
        responder.clear();
        responder.answer(forms::MsgResult::Yes);
        EXPECT_FALSE(cardWindow->Unload(forms::UnloadMode::FromControlMenu));
        ASSERT_TRUE(cardWindow);
        EXPECT_TRUE(cardWindow->isLoaded());
        EXPECT_EQ(control<forms::RichTextEdit>(*cardWindow, "AprGrale")->text(), text + kCrLf);
        EXPECT_EQ(responder.texts().size(), 2); // the question, then the full disk

        d.makeFull(false);
        responder.clear();
        QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
        EXPECT_EQ(storedGeneralAppreciation(database.path(), martin), text + kCrLf + "#b");
        responder.answer(forms::MsgResult::No);
        cardWindow->Unload(forms::UnloadMode::FromControlMenu);
    }
}

} // namespace
