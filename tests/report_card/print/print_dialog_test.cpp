// The print dialog of "&Mise en page..." as the teacher sees it: in French, colour chosen.

#include "page_support.h"

#include "report_card/print/print_commands.h"
#include "report_card/window/register.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/temp_home.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace ovane;

namespace {

QString withoutAmpersands(QString text) {
    return text.remove(QLatin1Char('&'));
}

// What the open dialog shows: its title, its buttons, labels and group titles.
struct DialogView {
    QStringList texts;
    bool colourChosen = false;
};

DialogView viewOf(const QDialog& dialog) {
    DialogView view;
    view.texts << dialog.windowTitle();
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        view.texts << withoutAmpersands(b->text());
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        view.texts << withoutAmpersands(l->text());
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
        view.texts << withoutAmpersands(g->title());
    for (const QRadioButton* r : dialog.findChildren<QRadioButton*>())
        if (withoutAmpersands(r->text()) == QStringLiteral("Couleur"))
            view.colourChosen = r->isChecked();
    return view;
}

QAbstractButton* buttonNamed(const QDialog& dialog, const QString& text) {
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible() && withoutAmpersands(b->text()) == text)
            return b;
    return nullptr;
}

} // namespace

// The system print dialog that the main window's "&Mise en page..." opens speaks French and
// offers colour first, on the printer chosen by default (the tests' queue under ./test.sh, a
// PDF file without it); "Annuler" closes it.
TEST(PrintDialog, PageSetUpShowsTheDialogInFrenchWithColourChosen) {
    test::TempHome home;
    test::openPrintSession();
    registerCardWindow();
    installPrintCommands();
    auto main = std::make_unique<frmMain>();
    session().FenetrePrincipale = main.get();
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));

    DialogView view;
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        view = viewOf(*dialog);
        QAbstractButton* cancel = buttonNamed(*dialog, QStringLiteral("Annuler"));
        cancelled = cancel != nullptr;
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            dialog->reject();
    });
    QAction* action = main->findChild<QAction*>(QStringLiteral("mnuFilePageSetup"));
    ASSERT_NE(action, nullptr);
    action->trigger();

    const std::string shown = view.texts.join(" | ").toStdString();
    for (const char* french : {"Imprimer", "Propriétés", "Options >>", "Annuler", "Imprimante",
                               "Copies :", "Mode de couleur", "Couleur"})
        EXPECT_TRUE(view.texts.contains(QString::fromUtf8(french))) << french << " in " << shown;
    for (const char* english : {"Print", "Properties", "Cancel", "Printer", "Copies:"})
        EXPECT_FALSE(view.texts.contains(QLatin1String(english))) << english << " in " << shown;
    EXPECT_TRUE(view.colourChosen);
    EXPECT_TRUE(cancelled);

    main.reset();
    session().FenetrePrincipale = nullptr;
    test::resetPrinting();
}
