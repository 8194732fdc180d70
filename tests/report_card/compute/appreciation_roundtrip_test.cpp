#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// Any text a teacher can type comes back from its stored form with the colour of each line,
// in the in-memory box and in the box of the screen.

using namespace ovane;
using forms::kColorBlue;
using forms::kColorRed;

namespace {

const QString CRLF = QStringLiteral("\r\n");

struct Ligne {
    QString texte;
    int32_t couleur;
    bool retour = true; // ended by a line break
};

struct Boite {
    const char* nom;
    std::vector<Ligne> lignes;
};

QString texteDe(const std::vector<Ligne>& lignes) {
    QString out;
    for (const auto& l : lignes)
        out += l.texte + (l.retour ? CRLF : QString());
    return out;
}

// Fills `box` with the lines, each line and its break in the line's colour.
void remplir(forms::RichTextBox& box, const std::vector<Ligne>& lignes) {
    box.setText(texteDe(lignes));
    int pos = 0;
    for (const auto& l : lignes) {
        const int longueur = static_cast<int>(l.texte.size()) + (l.retour ? 2 : 0);
        box.setSelStart(pos);
        box.setSelLength(longueur);
        box.setSelColor(l.couleur);
        pos += longueur;
    }
    box.setSelStart(0);
}

// The colour of every character of `box` from `from` on, `length` of them: one colour, or
// kColorMixed.
int32_t couleurDe(forms::RichTextBox& box, int from, int length) {
    box.setSelStart(from);
    box.setSelLength(length);
    const int32_t c = box.selColor();
    box.setSelStart(0);
    return c;
}

const std::vector<Boite>& boites() {
    static const std::vector<Boite> table = {
        {"hash sign inside a line", {{"Note #bravo", kColorBlue}}},
        {"hash sign before an accent", {{"Revoir la #rédaction", kColorRed}}},
        {"hash signs without a final break", {{"Note #bravo #r", kColorBlue, false}}},
        {"a line that is the end of the line before",
         {{"Très bien", kColorBlue}, {"bien", kColorBlue}}},
        {"the same line twice", {{"Oui", kColorRed}, {"Oui", kColorRed}}},
        {"a line that begins the line after", {{"bien", kColorRed}, {"très bien", kColorRed}}},
        {"repeated line in both colours",
         {{"Bien", kColorBlue}, {"Bien", kColorRed}, {"Bien", kColorBlue}}},
        {"markers as the text of lines",
         {{"#b", kColorRed}, {"#r", kColorBlue}, {"#b#r", kColorRed}, {"#", kColorBlue}}},
        {"a line beginning with a marker after another line",
         {{"Note", kColorBlue}, {"#bravo", kColorRed}, {"#rien", kColorBlue}}},
        {"accents and signs",
         {{"Élève appliqué, ça progresse : 20/20 !", kColorBlue},
          {"Œuvre à reprendre « vite »", kColorRed}}},
        {"empty lines",
         {{"Un", kColorBlue}, {"", kColorBlue}, {"", kColorRed}, {"Deux", kColorRed}}},
        {"only an empty line", {{"", kColorRed}}},
        {"last line typed without Enter", {{"Un", kColorBlue}, {"Fin #b", kColorRed, false}}},
        {"one short line without a break", {{"P", kColorRed, false}}},
        {"the placeholder as a line with a break", {{kPasDeNotes, kColorBlue}}},
        {"the placeholder then a line", {{kPasDeNotes, kColorBlue}, {"Bien", kColorRed}}},
    };
    return table;
}

using FabriqueBoite = std::function<std::unique_ptr<forms::RichTextBox>()>;

void verifierAllerRetour(const FabriqueBoite& fabrique) {
    for (const Boite& cas : boites()) {
        SCOPED_TRACE(cas.nom);
        forms::MsgBoxResponder responder;
        auto original = fabrique();
        remplir(*original, cas.lignes);
        const QString stocke = CoderAppreciation(*original).text;

        auto relue = fabrique();
        relue->setText(stocke);
        ASSERT_EQ(FormaterAppreciation(*relue, stocke), 1);
        EXPECT_EQ(relue->text(), texteDe(cas.lignes));
        int pos = 0;
        for (size_t i = 0; i < cas.lignes.size(); ++i) {
            const Ligne& l = cas.lignes[i];
            const int longueur = static_cast<int>(l.texte.size()) + (l.retour ? 2 : 0);
            if (longueur > 0) {
                EXPECT_EQ(couleurDe(*relue, pos, longueur), l.couleur) << "line " << i;
            }
            pos += longueur;
        }
        // What is read back is stored the same again.
        EXPECT_EQ(CoderAppreciation(*relue).text, stocke);
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    }
}

} // namespace

TEST(AppreciationRoundTrip, EveryBoxComesBackLineByLineInItsColours) {
    verifierAllerRetour([] { return std::make_unique<forms::RichTextModel>(); });
}

TEST(AppreciationRoundTrip, TheSameOnTheBoxOfTheScreen) {
    QWidget parent;
    verifierAllerRetour([&] { return std::make_unique<forms::RichTextEdit>(&parent, "Box"); });
}
