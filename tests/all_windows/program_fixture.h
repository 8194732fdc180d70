#pragma once

// The whole program as a session leaves it after the login: every window registered as the
// program's main does, the teacher DUPONT of class CM1 with two pupils and some marks, and
// the main window shown. Messages are answered and recorded.

#include "options/dialog/register.h"
#include "options/period/register.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/registry/registry.h"
#include "records/common/grid_formats.h"
#include "records/forms/register.h"
#include "records/grids/register.h"
#include "records/statement/register.h"
#include "report_card/save/save_report_card.h"
#include "report_card/window/register.h"
#include "shell/core/program_end.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/class_fixture.h"
#include "support/main_window.h"
#include "support/qstring_print.h"
#include "support/window_events.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

class ProgramTest : public ::testing::Test, protected DupontClassFixture {
protected:
    ProgramTest() {
        Session& s = session();
        s.FlagMonoposte = true;
        database.addMark(QDate(1999, 9, 20), 1, teacher, martin, 12.0);
        database.addMark(QDate(1999, 10, 2), 2, teacher, martin, 14.0);
        s.TrimestreChoisi = QStringLiteral("Trimestre 1    (1999-2000)");
        s.SavShortDate = QStringLiteral("d/M/yyyy");
        s.SavDate = QStringLiteral("-");
        s.SavDecimal = QStringLiteral(",");
        const QString international = QStringLiteral("Control Panel\\International");
        using namespace registry;
        setText(HKEY_CURRENT_USER, international, "sShortDate", "dd/MM/yyyy");
        setText(HKEY_CURRENT_USER, international, "sDate", "/");
        setText(HKEY_CURRENT_USER, international, "sDecimal", ".");
        setClockDate(QDate(1999, 10, 15));
        setProgramEndHandler([](int status) { throw ProgramEnded{status}; });

        registerCardWindow();
        installSaveCommand();
        registerGridWindows();
        installGridFormats();
        registerMarksStatement();
        registerRecordForms();
        registerOptionsWindow();
        registerPeriodWindow();

        main = showMainWindow();
    }
    ~ProgramTest() override {
        // Closing answers every question with No: nothing is saved on the way out.
        for (int i = 0; i < 20; ++i)
            responder.answer(forms::MsgResult::No);
        forms::unloadAllForms(forms::UnloadMode::FromCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setProgramEndHandler({});
    }

    // Runs the main window's menu command `item` and gives the window it opened.
    template <class F> F* command(const QString& item) {
        const QList<forms::Form*> before = forms::openForms();
        main->action(item)->trigger();
        settle();
        for (forms::Form* f : forms::openForms())
            if (auto* opened = qobject_cast<F*>(f); opened && !before.contains(f))
                return opened;
        for (forms::Form* f : forms::openForms()) // a single window shown again
            if (auto* opened = qobject_cast<F*>(f))
                return opened;
        ADD_FAILURE() << "no window opened by " << item.toStdString();
        return nullptr;
    }

    QPointer<frmMain> main;
};

} // namespace ovane::test
