// The print dialog of "&Mise en page..." as the teacher sees it: in French, colour chosen.

#include "page_support.h"
#include "print_dialog_driver.h"

#include "platform/forms/qt_french_supplement.h"

#include "report_card/print/print_commands.h"
#include "report_card/window/register.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/temp_home.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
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

namespace {

// Every text that Qt asks the translations for while it is installed in front of them.
class AskedTexts : public QTranslator {
public:
    struct Asked {
        QByteArray context, source, disambiguation;
        int n;
    };
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        asked.push_back({context, source, disambiguation, n});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable std::vector<Asked> asked;
};

} // namespace

// The whole print dialog speaks French: the double-sided choices of "Options >>", the
// printer's properties ("Propriétés") and each of their pages, the driver's advanced options
// among them (on the tests' colour printer, whose driver file is French). Every text Qt asks
// a translation for has French, in Qt's own file or the program's supplement.
TEST(PrintDialog, OptionsAndPropertiesAreFrench) {
    test::TempHome home;
    test::openPrintSession();
    registerCardWindow();
    installPrintCommands();
    auto main = std::make_unique<frmMain>();
    session().FenetrePrincipale = main.get();
    main->Show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const QString queue = qEnvironmentVariable("OVANE_TEST_GREY_PPD_QUEUE");

    AskedTexts asked;
    QCoreApplication::installTranslator(&asked);
    QStringList printTexts, propertiesTexts;
    test::whenDialogShows("QPrintDialog", [&](QDialog& dialog) {
        if (!queue.isEmpty())
            test::chooseInList(dialog.findChild<QComboBox*>(QStringLiteral("printers")), queue);
        test::clickButton(dialog, QStringLiteral("Options >>"));
        for (const char* tab : {"Copies", "Options"}) {
            test::clickTab(dialog, QString::fromUtf8(tab));
            printTexts << test::visibleTexts(dialog);
        }
        test::whenDialogShows("QPrintPropertiesDialog", [&](QDialog& properties) {
            const QStringList tabs = {QStringLiteral("Page"), QStringLiteral("Options de la tâche"),
                                      QStringLiteral("Avancé")};
            for (const QString& tab : tabs) {
                // Without a driver file (no tests' server) the advanced page is disabled.
                if (tab != tabs.back() || !queue.isEmpty())
                    test::clickTab(properties, tab);
                propertiesTexts << test::visibleTexts(properties);
            }
            test::clickButton(properties, QStringLiteral("Annuler"));
        });
        test::clickButton(dialog, QStringLiteral("Propriétés"));
        test::clickButton(dialog, QStringLiteral("Annuler"));
    });
    test::pageSetUpByKeys(main.get());
    QCoreApplication::removeTranslator(&asked);

    const QStringList shown = printTexts + propertiesTexts;
    const std::string all = shown.join(" | ").toStdString();
    for (const char* english : {"Double Sided Printing", "Off", "Long side binding",
                                "Short side binding", "Printer Properties", "Advanced"})
        EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << " in " << all;
    for (const char* french : {"Impression recto verso", "Non", "Reliure côté long",
                               "Reliure côté court", "Propriétés de l'imprimante", "Avancé"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(french))) << french << " not in " << all;
    if (!queue.isEmpty()) {
        for (const char* driver : {"Mode de couleur", "Niveaux de gris", "Couleur"})
            EXPECT_TRUE(propertiesTexts.contains(QString::fromUtf8(driver)))
                << driver << " not in " << propertiesTexts.join(" | ").toStdString();
    }

    QTranslator qtFrench;
    ASSERT_TRUE(qtFrench.load(QStringLiteral("qtbase_fr"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    const forms::QtFrenchSupplement supplement;
    ASSERT_FALSE(asked.asked.empty());
    for (const AskedTexts::Asked& a : asked.asked) {
        const char* d = a.disambiguation.isEmpty() ? nullptr : a.disambiguation.constData();
        EXPECT_TRUE(!qtFrench.translate(a.context, a.source, d, a.n).isEmpty() ||
                    !supplement.translate(a.context, a.source, d, a.n).isEmpty())
            << "no French for " << a.context.toStdString() << " \"" << a.source.toStdString()
            << "\"";
    }

    main.reset();
    session().FenetrePrincipale = nullptr;
    test::resetPrinting();
}
