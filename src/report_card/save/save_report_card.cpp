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

const QString kTableName = QStringLiteral("BILAN TRIMESTRIEL");

// The fields of the table that are not subject appreciations.
bool isOtherField(const QString& name) {
    static const QSet<QString> others = {
        QStringLiteral("id_eleve"),       QStringLiteral("id_classe"),
        QStringLiteral("trim"),           QStringLiteral("moyenne_trim_1"),
        QStringLiteral("moyenne_trim_2"), QStringLiteral("moyenne_trim_3"),
        QStringLiteral("date"),           QStringLiteral("generale")};
    return others.contains(name.toLower());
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
        const QVariant pupil = table.field(QStringLiteral("id_eleve"));
        if (pupil.isNull() || pupil.toLongLong() != id)
            return false;
        const QVariant schoolClass = table.field(QStringLiteral("id_classe"));
        const QVariant trim = table.field(QStringLiteral("Trim"));
        if (!schoolClass.isNull() && schoolClass.toString() == s.ClasseCourante && !trim.isNull() &&
            trim.toString() == s.TrimestreChoisi)
            return true;
    }
    return false;
}

// The eleven appreciations of a card in their stored form.
struct EncodedCard {
    CheckedAppreciation general;
    std::array<CheckedAppreciation, 10> subjects;

    // No line of any appreciation was left out.
    bool complete() const {
        return general.complete &&
               std::all_of(subjects.begin(), subjects.end(),
                           [](const CheckedAppreciation& a) { return a.complete; });
    }
};

// Encoded first, the general appreciation then subjects 1 to 10, so that the colour messages
// come in this order and none shows while the row is being written.
EncodedCard encodeCard(const ReportCard& card) {
    EncodedCard encoded;
    encoded.general = encodeCheckedAppreciation(card.generalAppreciation);
    for (size_t i = 0; i < encoded.subjects.size(); ++i)
        encoded.subjects[i] = encodeCheckedAppreciation(card.appreciations[i]);
    return encoded;
}

// Edits the pupil's row for the session's class and trimester, or adds it. An appreciation
// refused for its length leaves its field as it is.
void writeRow(int32_t id, const EncodedCard& encoded) {
    const Session& s = session();
    auto database = db::Database::open(s.CheminBase);
    auto table = database->openRecordset(kTableName, db::RecordsetType::Table);
    if (seekRow(*table, id))
        table->edit();
    else
        table->addNew();

    table->setField(QStringLiteral("id_classe"), s.ClasseCourante);
    table->setField(QStringLiteral("id_eleve"), id);
    table->setField(QStringLiteral("Trim"), s.TrimestreChoisi);
    if (!encoded.general.refused)
        table->setField(QStringLiteral("Generale"), encoded.general.text);
    // Subject i goes into the i-th field that is not one of the others, in the table's order.
    size_t i = 0;
    for (int c = 0; c < table->fieldCount() && i < encoded.subjects.size(); ++c) {
        if (isOtherField(table->fieldName(c)))
            continue;
        if (!encoded.subjects[i].refused)
            table->setField(c, encoded.subjects[i].text);
        ++i;
    }
    table->update();
    table->close();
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
    const EncodedCard encoded = encodeCard(card);
    try {
        writeRow(id, encoded);
    } catch (const std::exception& e) {
        forms::MsgBox(db::userMessage(e), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
    return encoded.complete();
}

bool saveCardWindow(QWidget* window) {
    auto* cardWindow = qobject_cast<frmDocument*>(window);
    if (!cardWindow || cardWindow->objectName() != QLatin1String("frmDocument"))
        return true; // not a report card: nothing to store
    const ReportCard card = cardWindow->reportCard();
    const bool complete = saveReportCard(card);
    // Encoding reads each line's colour at a caret in the box: a save leaves the carets there.
    if (storablePupil(card.pupilId))
        cardWindow->leaveCaretsAsEncoded();
    return complete;
}

void installSaveCommand() {
    // The main window's command drops the result; the close question keeps the card open
    // when something could not be stored.
    reportCardCommands().save = [](QWidget* cardWindow) {
        if (saveCardWindow(cardWindow))
            if (auto* card = qobject_cast<frmDocument*>(cardWindow))
                card->markSaved();
    };
    frmDocument::checkedSave() = [](QWidget* cardWindow) { return saveCardWindow(cardWindow); };
}

} // namespace ovane
