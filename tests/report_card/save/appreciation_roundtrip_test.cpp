#include "report_card/window/card_fixture.h"

#include "platform/db/database.h"
#include "report_card/compute/appreciation.h"
#include "report_card/save/save_report_card.h"
#include "shell/windows/commandes_edition.h"

#include <QTest>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// Appreciations go through the card's own boxes: loaded, saved, loaded again, they keep
// every character and the colour of every line.

using namespace ovane;
using namespace ovane::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Types `text` key by key; a letter beyond ASCII comes as the key event a keyboard gives.
void taper(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class CardRoundTrip : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        note(martin, jour(1, 9, 1999), 1, 12);
        note(martin, jour(2, 9, 1999), 2, 14);
    }
    QString stocke(const QString& champ) const {
        auto rs = fixture.db()->openRecordset("SELECT * FROM [BILAN TRIMESTRIEL]",
                                              db::RecordsetType::Snapshot);
        EXPECT_EQ(rs->recordCount(), 1);
        return rs->field(champ).toString();
    }
    // The box shows the lines of `stored` (as LireAppreciation gives them), each in its colour.
    static void attendreLignes(forms::RichTextEdit* box, const QString& stored) {
        QString tout;
        for (const auto& l : LireAppreciation(stored))
            tout += l.texte;
        EXPECT_EQ(box->text(), tout) << box->objectName().toStdString();
        int pos = 0;
        for (const auto& l : LireAppreciation(stored)) {
            for (int i = 0; i < l.texte.size(); ++i)
                EXPECT_EQ(box->colorAt(pos + i), l.couleur)
                    << box->objectName().toStdString() << " at " << pos + i;
            pos += static_cast<int>(l.texte.size());
        }
    }
};

} // namespace

TEST_F(CardRoundTrip, StoredRowsComeBackWholeAndAreStoredTheSame) {
    const QString a1 = "Note #bravo" + CRLF + "#bRevoir la #rédaction" + CRLF + "#r";
    const QString a2 = "Très bien" + CRLF + "#bbien" + CRLF + "#b";
    const QString generale = "Oui" + CRLF + "#rOui" + CRLF + "#b" + CRLF + "#bFin #r#b";
    sauver(martin, "Trimestre 1",
           {{"Appreciation1", a1}, {"Appreciation2", a2}, {"Generale", generale}});

    ouvrir();
    charger("MARTIN");
    attendreLignes(card->RichTextBox[1], a1);
    EXPECT_EQ(card->RichTextBox[1]->text(), "Note #bravo" + CRLF + "Revoir la #rédaction" + CRLF);
    attendreLignes(card->RichTextBox[2], a2);
    attendreLignes(card->AprGrale, generale);

    ASSERT_TRUE(saveCardWindow(card.get()));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    EXPECT_EQ(stocke("Appreciation1"), a1);
    EXPECT_EQ(stocke("Appreciation2"), a2);
    EXPECT_EQ(stocke("Generale"), generale);

    ouvrir();
    charger("MARTIN");
    attendreLignes(card->RichTextBox[1], a1);
    attendreLignes(card->RichTextBox[2], a2);
    attendreLignes(card->AprGrale, generale);
}

TEST_F(CardRoundTrip, TypedHashSignsSurviveTheSaveAndTheNextLoad) {
    ouvrir();
    charger("MARTIN");
    card->show();
    forms::RichTextEdit* box = card->RichTextBox[1];
    box->setFocus();
    taper(box, "Note #bravo");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(appliquerCommandeEdition(box, CommandeEdition::EnBleu));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    taper(box, "Revoir la #rédaction");
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(appliquerCommandeEdition(box, CommandeEdition::EnRouge));

    ASSERT_TRUE(saveCardWindow(card.get()));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    const QString attendu = "Note #bravo" + CRLF + "#bRevoir la #rédaction#r";
    EXPECT_EQ(stocke("Appreciation1"), attendu);

    ouvrir();
    charger("MARTIN");
    EXPECT_EQ(card->RichTextBox[1]->text(), "Note #bravo" + CRLF + "Revoir la #rédaction");
    attendreLignes(card->RichTextBox[1], attendu);
}
