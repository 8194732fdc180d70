#include "report_card/save/save_report_card.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "report_card/window/appreciation_insertion.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace ovane {

namespace {

const QString kTable = QStringLiteral("BILAN TRIMESTRIEL");

// The fields of the table that are not subject appreciations.
bool champAutre(const QString& nom) {
    static const QSet<QString> autres = {
        QStringLiteral("id_eleve"),       QStringLiteral("id_classe"),
        QStringLiteral("trim"),           QStringLiteral("moyenne_trim_1"),
        QStringLiteral("moyenne_trim_2"), QStringLiteral("moyenne_trim_3"),
        QStringLiteral("date"),           QStringLiteral("generale")};
    return autres.contains(nom.toLower());
}

// A pupil id the table can hold: a loaded pupil, within 16 bits.
bool storablePupil(int32_t id) {
    return id > 0 && id <= 32767;
}

// Goes to the pupil's row for the session's class and trimester, if there is one: the
// first of the pupil's rows, in the order of the index id_eleve, that has both.
bool seekRow(db::Recordset& table, int32_t id) {
    const Session& s = session();
    table.setIndex(QStringLiteral("id_eleve"));
    table.seek(QStringLiteral("="), id);
    if (table.noMatch())
        return false;
    for (; !table.eof(); table.moveNext()) {
        const QVariant eleve = table.field(QStringLiteral("id_eleve"));
        if (eleve.isNull() || eleve.toLongLong() != id)
            return false;
        const QVariant classe = table.field(QStringLiteral("id_classe"));
        const QVariant trim = table.field(QStringLiteral("Trim"));
        if (!classe.isNull() && classe.toString() == s.ClasseCourante && !trim.isNull() &&
            trim.toString() == s.TrimestreChoisi)
            return true;
    }
    return false;
}

} // namespace

bool saveReportCard(const ReportCard& card) {
    const int32_t id = card.pupilId;
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Aucun élève n'est chargé dans ce bilan."));
        return true;
    }
    if (!storablePupil(id)) {
        forms::MsgBox(QStringLiteral("Le numéro de l'élève %1 dépasse 32767 : son bilan ne peut "
                                     "pas être enregistré.")
                          .arg(id));
        return false;
    }

    // Encoded first, the general appreciation then subjects 1 to 10, so that the colour
    // messages come in this order and none shows while the row is being written.
    const AppreciationCodee generale = coderAppreciationVerifiee(card.generalAppreciation);
    std::array<AppreciationCodee, 10> appreciations;
    for (size_t i = 0; i < appreciations.size(); ++i)
        appreciations[i] = coderAppreciationVerifiee(card.appreciations[i]);
    const bool complet =
        generale.complete && std::all_of(appreciations.begin(), appreciations.end(),
                                         [](const AppreciationCodee& a) { return a.complete; });

    const Session& s = session();
    try {
        auto base = db::Database::open(s.CheminBase);
        auto table = base->openRecordset(kTable, db::RecordsetType::Table);

        if (seekRow(*table, id))
            table->edit();
        else
            table->addNew();

        table->setField(QStringLiteral("id_classe"), s.ClasseCourante);
        table->setField(QStringLiteral("id_eleve"), id);
        table->setField(QStringLiteral("Trim"), s.TrimestreChoisi);
        // An appreciation refused for its length leaves its field as it is.
        if (!generale.refusee)
            table->setField(QStringLiteral("Generale"), generale.texte);
        // Subject i goes into the i-th field that is not one of the others, in the table's
        // order.
        size_t i = 0;
        for (int c = 0; c < table->fieldCount() && i < appreciations.size(); ++c) {
            if (champAutre(table->fieldName(c)))
                continue;
            if (!appreciations[i].refusee)
                table->setField(c, appreciations[i].texte);
            ++i;
        }
        table->update();
        table->close();
    } catch (const std::exception& e) {
        forms::MsgBox(db::userMessage(e), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
    return complet;
}

bool saveCardWindow(QWidget* fenetre) {
    auto* carte = qobject_cast<frmDocument*>(fenetre);
    if (!carte || carte->objectName() != QLatin1String("frmDocument"))
        return true; // not a report card: nothing to store
    const ReportCard card = carte->reportCard();
    const bool complet = saveReportCard(card);
    // Encoding reads each line's colour at a caret in the box: a save leaves the carets there.
    if (storablePupil(card.pupilId)) {
        for (int i = 1; i <= 10; ++i)
            moveCaretAsCoded(*carte->RichTextBox[i]);
        moveCaretAsCoded(*carte->AprGrale);
    }
    return complet;
}

void installerCommandeEnregistrer() {
    // The main window's command drops the result; the close question keeps the card open
    // when something could not be stored.
    reportCardCommands().save = [](QWidget* carte) {
        if (saveCardWindow(carte))
            if (auto* bilan = qobject_cast<frmDocument*>(carte))
                bilan->marquerEnregistre();
    };
    frmDocument::enregistrementVerifie() = [](QWidget* carte) { return saveCardWindow(carte); };
}

} // namespace ovane
