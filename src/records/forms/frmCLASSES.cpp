#include "records/forms/frmCLASSES.h"

#include "platform/db/database.h"
#include "platform/db/engine_messages.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

namespace ovane {

namespace {

// Deletes every class row without a name, a teacher or a group, whoever made it.
const QString kSqlPurge = QStringLiteral(
    "DELETE CLASSES.id_classe, CLASSES.id_prof, CLASSES.id_gpe From CLASSES WHERE "
    "((IsNull([id_classe])=True) OR (IsNull([id_prof])=True) OR (IsNull([id_gpe])=True));");

// The classes whose name is the one given, by the engine's comparison of texts (without
// regard to case) and without the blanks around either: the login's list cannot show such a
// difference, and pupils of "CM1" are pupils of "cm1" for every query that joins the two.
const QString kSqlSameName =
    QStringLiteral("PARAMETERS PidClass Text; SELECT CLASSES.id_classe FROM CLASSES WHERE "
                   "((Trim(CLASSES.id_classe))=Trim([PidClass]));");

} // namespace

frmCLASSES::frmCLASSES()
    : RecordForm(QStringLiteral("frmCLASSES"), QStringLiteral("SAISIE DES CLASSES"),
                 QStringLiteral("CLASSES"), 3) {
    keepPlacement(kSaisieClassPlacement);
    addField(0, QStringLiteral("id_classe"), QStringLiteral("Classe:"), true, 50);
    addField(1, QStringLiteral("id_prof"), QStringLiteral("Professeur:"), false);
    addField(2, QStringLiteral("id_gpe"), QStringLiteral("id_gpe:"), false, 50);
    lblLabels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setFontBold(lblLabels[0], true);
    forms::setFontBold(txtFields[0], true);
    forms::setFontSize(lblLabels[0], 9.75f);
    forms::setFontSize(txtFields[0], 9.75f);
    setTabOrder(txtFields[0], cmdAdd);
    setTabOrder(cmdAdd, cmdDelete);
    setTabOrder(cmdDelete, cmdUpdate);
    setWidth(5550);
    setHeight(2460);
    Form_Resize();
}

void frmCLASSES::Form_Resize() {
    const float W = Width();
    const float H = Height();
    const float lw = 0.322f * W;
    const float lt = 0.127f * H;
    {
        forms::LayoutPass pass(*this);
        placeControl(pass, lblLabels[0], 0.128f * W, lt, lw, 0.1f * H, 10, 1815);
        placeControl(pass, txtFields[0], 0.468f * W, lt, 0.258f * W, 0.1f * H, 10, 1455);
        const float bw = 0.173f * W;
        const float bh = 0.106f * H;
        const float bt = 0.57f * H;
        placeControl(pass, cmdAdd, 0.128f * W, bt, bw, bh, 8, 975);
        placeControl(pass, cmdDelete, 0.404f * W, bt, bw, bh, 8, 975);
        placeControl(pass, cmdUpdate, 0.681f * W, bt, bw, bh, 8, 975);
        placeNavigator(pass, 0, 0.746f * H, 0.984f * W, 0.122f * H, 8, 5550);
    }
    fitLabelFonts();
}

void frmCLASSES::cmdAdd_Click() {
    if (!addNew())
        return;
    const Session& s = session();
    txtFields[1]->setText(QString::number(s.IdProfConnecte));
    txtFields[2]->setText(s.GroupeCourant);
    txtFields[0]->setFocus();
}

void frmCLASSES::purgeOnClose() {
    runActionQuery(kSqlPurge);
}

void frmCLASSES::Data1_Reposition() {
    RecordForm::Data1_Reposition();
    const int row = Data1->dataControl()->currentRow();
    shownName_ = isOnNewRecord() ? QVariant() : Data1->dataControl()->value(row, "id_classe");
}

// Files may hold a class twice (the table has no key on the name), so the form keeps the
// names apart itself, against the table as it stands now: another window may have added one.
void frmCLASSES::checkBeforeWrite(int row) {
    const QVariant name = Data1->dataControl()->value(row, QStringLiteral("id_classe"));
    if (name.isNull() || name.toString().trimmed().isEmpty())
        return; // no name: the purge deletes the row
    const bool renamed = isOnNewRecord() || name.toString() != shownName_.toString();
    if (!renamed)
        return; // a name left as it was is no new class, even in a file that holds it twice
    auto db = db::Database::open(session().CheminBase);
    db::QueryDef q = db->createQueryDef(kSqlSameName);
    q.setParameter(QStringLiteral("PidClass"), name);
    auto rs = q.openRecordset();
    // The record's own stored name, when it is the same class respelled, is no other class.
    bool ownSkipped = isOnNewRecord() || shownName_.isNull();
    bool other = false;
    for (; !rs->eof() && !other; rs->moveNext()) {
        const QString stored = rs->field(0).toString();
        if (!ownSkipped && stored == shownName_.toString())
            ownSkipped = true;
        else
            other = true;
    }
    rs->close();
    q.close();
    if (other)
        throw db::duplicateKeyRefusal(QStringLiteral("CLASSES.id_classe"));
}

} // namespace ovane
