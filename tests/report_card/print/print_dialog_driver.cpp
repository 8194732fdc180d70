/*
 * Drives Qt dialogs from tests with simulated mouse and key events. It finds widgets by their
 * shown text, with "&" mnemonics removed, and only while both the widget and its window are
 * visible. whenDialogShows polls for the active modal widget of a given class and runs the test's
 * action inside that dialog's event loop. It therefore has to be called before the call that opens
 * the dialog, since that call blocks until the dialog closes. The other helpers act on a dialog
 * already handed to such an action, and they report problems through GoogleTest failures instead
 * of throwing.
 */
#include "print_dialog_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace ovane::test {

namespace {

// Removes every "&", so "&Annuler" compares equal to "Annuler"; a literal "&&" loses both
// characters too.
QString readable(QString text) {
    return text.remove(QLatin1Char('&'));
}

bool shown(const QWidget* w) {
    // Counts as shown only if the widget would be visible once its window is, and that window is
    // visible itself; a widget on a hidden tab page fails the first test.
    return w->isVisibleTo(w->window()) && w->window()->isVisible();
}

} // namespace

void whenDialogShows(const char* className, std::function<void(QDialog&)> action) {
    auto* poll = new QTimer(qApp);
    // The lambda is copied by value, so the count is shared through a pointer; 250 tries at the 20
    // ms interval give about five seconds before giving up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [=, name = QByteArray(className)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && name == dialog->metaObject()->className()) {
            // The timer stops before the action runs, because the action may open a nested modal
            // loop in which further timeouts would call it again.
            poll->deleteLater();
            poll->stop();
            action(*dialog);
            return;
        }
        if (++*tries < 250)
            return;
        // No dialog of that class became the active modal widget in time; rejecting whatever modal
        // dialog is up lets the blocking call that opened it return, so the test can end.
        poll->deleteLater();
        poll->stop();
        ADD_FAILURE() << name.toStdString() << " never showed";
        if (dialog)
            dialog->reject();
    });
    poll->start(20);
}

void pageSetUpByKeys(QWidget* mainWindow) {
    // Alt+F opens the menu as the active popup, and M then picks its entry with that mnemonic.
    QTest::keyClick(mainWindow, Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+F opens no menu";
    QTest::keyClick(menu, Qt::Key_M);
}

void clickButton(QWidget& dialog, const QString& text) {
    // The first visible match in findChildren order is clicked; hidden buttons with the same text
    // are skipped.
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (shown(b) && readable(b->text()) == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in "
                  << dialog.windowTitle().toStdString();
}

void chooseInList(QComboBox* combo, const QString& text) {
    ASSERT_NE(combo, nullptr);
    // findText matches the whole entry exactly and case-sensitively by default, so part of a name
    // gives -1 and stops here.
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << text.toStdString() << " is not in the list";
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    // Waits, up to qWaitFor's default timeout, for the popup view to become visible before any key
    // is sent to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); })) << "the list does not open";
    // The arrow keys move to the entry (skipping separators), Enter chooses it.
    for (int steps = 0; list->currentIndex().row() != row && steps < combo->count(); ++steps)
        QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    // The arrow loop is capped at count() presses, so if the row is never reached, Enter takes
    // whatever is current and the text check below reports the mismatch.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(combo->currentText().toStdString(), text.toStdString());
}

QComboBox* listOffering(QWidget& dialog, const QString& text) {
    // Returns the first visible combo, in child order, that has an entry exactly equal to text.
    for (QComboBox* c : dialog.findChildren<QComboBox*>())
        if (shown(c) && c->findText(text) >= 0)
            return c;
    return nullptr;
}

void clickTab(QWidget& dialog, const QString& text) {
    for (QTabBar* bar : dialog.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (shown(bar) && readable(bar->tabText(i)) == text) {
                // A matching tab that is disabled stops this helper through ASSERT instead of
                // being clicked.
                ASSERT_TRUE(bar->isTabEnabled(i)) << text.toStdString() << " is disabled";
                // A tab is not a widget of its own, so the click goes to the centre of its
                // rectangle on the bar.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

void typeInto(QWidget& dialog, const char* objectName, const QString& text) {
    auto* box = dialog.findChild<QLineEdit*>(QLatin1String(objectName));
    ASSERT_NE(box, nullptr) << objectName;
    ASSERT_TRUE(shown(box)) << objectName;
    QTest::mouseClick(box, Qt::LeftButton);
    // Ctrl+A selects the existing content, so the typed text replaces it instead of being inserted
    // where the click put the caret.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

QStringList visibleTexts(QWidget& dialog) {
    // The title goes in first even though it is not a child widget; tooltips are added as written,
    // without removing "&".
    QStringList texts{dialog.windowTitle()};
    const auto add = [&](const QWidget* w, const QString& text) {
        if (shown(w) && !text.isEmpty())
            texts << readable(text);
        if (shown(w) && !w->toolTip().isEmpty())
            texts << w->toolTip();
    };
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        add(b, b->text());
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        add(l, l->text());
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
        add(g, g->title());
    for (const QTabBar* bar : dialog.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            add(bar, bar->tabText(i));
    for (const QComboBox* c : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            add(c, c->itemText(i));
    for (const QLineEdit* e : dialog.findChildren<QLineEdit*>())
        add(e, e->placeholderText());
    // Tab labels, combo entries and tooltips can repeat, so duplicates are dropped and first
    // occurrences keep their order.
    texts.removeDuplicates();
    return texts;
}

} // namespace ovane::test
