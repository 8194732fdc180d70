#include "report_card/save/enregistrer_bilan.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/richtextedit.h"
#include "report_card/window/frm_document.h"
#include "report_card/window/inserer_appreciation.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"

#include <QSet>
#include <array>
#include <optional>

namespace ovane {

namespace {

const QString kTable = QStringLiteral("BILAN TRIMESTRIEL");
const QString kPrefixeBoite = QStringLiteral("RichTextBox");

// The fields of the table that are not subject appreciations.
bool champAutre(const QString& nom) {
    static const QSet<QString> autres = {
        QStringLiteral("id_eleve"),       QStringLiteral("id_classe"),
        QStringLiteral("trim"),           QStringLiteral("moyenne_trim_1"),
        QStringLiteral("moyenne_trim_2"), QStringLiteral("moyenne_trim_3"),
        QStringLiteral("date"),           QStringLiteral("generale")};
    return autres.contains(nom.toLower());
}

// The subject number at the end of a box's name: "RichTextBox3" -> 3; 0 for another name.
int numeroBoite(const QString& nom) {
    if (!nom.startsWith(kPrefixeBoite))
        return 0;
    bool ok = false;
    const int n = nom.mid(kPrefixeBoite.size()).toInt(&ok);
    return ok && n >= 1 && n <= 10 ? n : 0;
}

// What goes into one field: the encoded box, or nothing (the field keeps its value) when the
// box is missing or was refused for its length.
struct Valeur {
    std::optional<QString> texte;
    bool complete = true;
};

Valeur coder(forms::RichTextBox* box) {
    if (!box)
        return {};
    const AppreciationCodee codee = coderAppreciationVerifiee(*box);
    if (codee.refusee)
        return {std::nullopt, false};
    return {codee.texte, codee.complete};
}

QString message(const std::exception& e) {
    if (const auto* erreur = dynamic_cast<const db::DbError*>(&e))
        return erreur->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

bool EnregistrerBilan(QWidget* fenetre) {
    auto* carte = qobject_cast<frmDocument*>(fenetre);
    if (!carte || carte->objectName() != QLatin1String("frmDocument"))
        return true; // not a report card: nothing to store

    const int32_t id = carte->idEleve();
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Aucun élève n'est chargé dans ce bilan."));
        return true;
    }
    if (id < 0 || id > 32767) {
        forms::MsgBox(QStringLiteral("Le numéro de l'élève %1 dépasse 32767 : son bilan ne peut "
                                     "pas être enregistré.")
                          .arg(id));
        return false;
    }

    // The boxes by name, numbered by the end of their name.
    std::array<forms::RichTextBox*, 11> boites{};
    for (auto* edit : carte->findChildren<forms::RichTextEdit*>()) {
        const int n = numeroBoite(edit->objectName());
        if (n > 0 && !boites[static_cast<size_t>(n)])
            boites[static_cast<size_t>(n)] = edit;
    }
    auto* aprGrale = carte->findChild<forms::RichTextEdit*>(QStringLiteral("AprGrale"));

    // Encoded first, the general appreciation then boxes 1 to 10, so that the colour messages
    // come in this order and none shows while the row is being written.
    const Valeur generale = coder(aprGrale);
    std::array<Valeur, 11> appreciations{};
    for (int i = 1; i <= 10; ++i)
        appreciations[static_cast<size_t>(i)] = coder(boites[static_cast<size_t>(i)]);
    bool complet = generale.complete;
    for (int i = 1; i <= 10; ++i)
        complet = complet && appreciations[static_cast<size_t>(i)].complete;

    const Session& s = session();
    try {
        auto base = db::Database::open(s.CheminBase);
        auto table = base->openRecordset(kTable, db::RecordsetType::Table);

        // The pupil's row for this class and trimester, if there is one.
        bool trouve = false;
        table->setIndex(QStringLiteral("id_eleve"));
        table->seek(QStringLiteral("="), id);
        if (!table->noMatch()) {
            for (; !table->eof(); table->moveNext()) {
                const QVariant eleve = table->field(QStringLiteral("id_eleve"));
                if (eleve.isNull() || eleve.toLongLong() != id)
                    break;
                const QVariant classe = table->field(QStringLiteral("id_classe"));
                const QVariant trim = table->field(QStringLiteral("Trim"));
                if (!classe.isNull() && classe.toString() == s.ClasseCourante && !trim.isNull() &&
                    trim.toString() == s.TrimestreChoisi) {
                    trouve = true;
                    break;
                }
            }
        }
        if (trouve)
            table->edit();
        else
            table->addNew();

        table->setField(QStringLiteral("id_classe"), s.ClasseCourante);
        table->setField(QStringLiteral("id_eleve"), id);
        table->setField(QStringLiteral("Trim"), s.TrimestreChoisi);
        if (generale.texte)
            table->setField(QStringLiteral("Generale"), *generale.texte);
        // Box i goes into the i-th field that is not one of the others, in the table's order.
        int i = 0;
        for (int c = 0; c < table->fieldCount() && i < 10; ++c) {
            if (champAutre(table->fieldName(c)))
                continue;
            ++i;
            if (const auto& texte = appreciations[static_cast<size_t>(i)].texte)
                table->setField(c, *texte);
        }
        table->update();
        table->close();
    } catch (const std::exception& e) {
        forms::MsgBox(message(e), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
    return complet;
}

void installerCommandeEnregistrer() {
    // The main window's command drops the result; the close question keeps the card open
    // when something could not be stored.
    reportCardCommands().save = [](QWidget* carte) {
        if (EnregistrerBilan(carte))
            if (auto* bilan = qobject_cast<frmDocument*>(carte))
                bilan->marquerEnregistre();
    };
    frmDocument::enregistrementVerifie() = [](QWidget* carte) { return EnregistrerBilan(carte); };
}

} // namespace ovane
