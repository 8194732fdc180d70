// Qt's own texts are French (the tests' main loads the translation as the program does): the
// menu a right click opens in a text box.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/qt_translations.h"
#include "platform/forms/rich_text_edit.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane::forms;

namespace {

// The texts of a menu's actions as the teacher reads them: no "&", no shortcut.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        texts << text.remove(QLatin1Char('&'));
    }
    return texts;
}

// The menu that a right click in the middle of `box` opens, through the window's events.
QStringList contextMenuTexts(QWidget* box) {
    QWidget* window = box->window();
    box->setFocus();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      box->mapTo(window, box->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("(no menu opened)")};
    const QStringList texts = actionTexts(*menu);
    menu->close();
    return texts;
}

class frmBoxes : public Form {
public:
    frmBoxes() : Form(QStringLiteral("frmBoxes"), FormKind::Window) {
        Text1 = new TextBox(this, QStringLiteral("Text1"));
        RichTextBox1 = new RichTextEdit(this, QStringLiteral("RichTextBox1"));
        Text1->setGeometry(10, 10, 200, 24);
        RichTextBox1->setGeometry(10, 50, 300, 100);
        resize(340, 170);
    }
    TextBox* Text1;
    RichTextEdit* RichTextBox1;
};

} // namespace

// A one-line box and an appreciation box offer their editing commands in French, as the
// desktop's own controls did.
TEST(QtTranslations, TextBoxMenusAreFrench) {
    frmBoxes form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Text1->setText(QStringLiteral("Julie"));
    form.RichTextBox1->setText(QStringLiteral("Bon trimestre."));
    const std::string french =
        "Annuler | Rétablir | Couper | Copier | Coller | Supprimer | Tout sélectionner";
    EXPECT_EQ(contextMenuTexts(form.Text1).join(" | ").toStdString(), french);
    EXPECT_EQ(contextMenuTexts(form.RichTextBox1).join(" | ").toStdString(), french);
}

// A folder without the translation file changes nothing and stops nothing.
TEST(QtTranslations, AMissingTranslationFileIsNoFailure) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(installQtTranslations(empty.path()));
    frmBoxes form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(contextMenuTexts(form.Text1).contains(QStringLiteral("Tout sélectionner")));
}
