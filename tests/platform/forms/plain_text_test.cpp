/*
 * Checks that a Label and a message box show their text as plain text, with tags appearing
 * literally. The box is read by a zero-delay timer armed before the blocking MsgBox call.
 */
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "support/literal_label.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Data shown by labels and message boxes never goes through Qt's rich-text detection.

using namespace ovane;

TEST(PlainText, ALabelShowsTagsAsTyped) {
    QWidget parent;
    forms::Label label(&parent, "Label1", "<b>x</b>");
    EXPECT_TRUE(test::showsLiterally(&label));
    // Checked again after setText, so the rule holds for text set later, not only at construction.
    label.setText("<i>Zoé</i> & <u>Léa</u>");
    EXPECT_TRUE(test::showsLiterally(&label));
}

TEST(PlainText, AMessageBoxShowsTagsAsTyped) {
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    // Armed before MsgBox because the call blocks. accept() closes the box so that MsgBox returns.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            shown = box->text();
            box->accept();
        }
    });
    forms::MsgBox("Voulez vous enregistrer les modifications du bilan de <b>x</b> ?");
    // PlainText format is what keeps "<b>x</b>" from being read as bold markup.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown.toStdString(),
              "Voulez vous enregistrer les modifications du bilan de <b>x</b> ?");
}
