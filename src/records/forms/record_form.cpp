/*
 * Base of the single-record forms: a RecordNavigator wraps a DataControl with four move buttons
 * and a caption, and emits moveRequested for each button press. A RecordForm owns that navigator,
 * a text box and a label per field bound through addField, check boxes bound through bindCheckBox,
 * and the Ajouter, Supprimer, Enregistrer and Rafraîchir buttons. Each move, add, refresh and
 * close first passes the current record through writeCurrent (Data1_Validate, then a write when it
 * is changed); after the current row changes, afterMove reapplies the locks, the check boxes and
 * the caption. adding_ marks an unwritten new record, which sits at the row index equal to
 * recordCount.
 */
#include "records/forms/record_form.h"

#include "platform/db/database.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "records/common/grid_formats.h"
#include "records/common/label_fit.h"
#include "shell/core/one_line_text.h"
#include "shell/core/session.h"
#include "shell/core/settings_access.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>

namespace ovane {

namespace {

const QString kMsgCloseUnsaved =
    QStringLiteral("La fiche affichée n'a pas pu être enregistrée.\n"
                   "Voulez-vous fermer la fenêtre sans l'enregistrer ?");

} // namespace

// ---------------------------------------------------------------------------------------
// RecordNavigator

RecordNavigator::RecordNavigator(QWidget* parent, const QString& name)
    : QWidget(parent), data_(new grid::DataControl(this, name)) {
    setObjectName(name);
    auto makeButton = [this](const QString& familyName, const QString& text, const QString& toolTip,
                             int action) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName() + QLatin1Char('_') + familyName);
        b->setText(text);
        b->setToolTip(toolTip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, action] { emit moveRequested(action); });
        return b;
    };
    // Each button emits only its action number; RecordForm decides what the action does.
    firstButton_ = makeButton(QStringLiteral("Premier"), QStringLiteral("|◀"),
                              QStringLiteral("Premier enregistrement"), kActionMoveFirst);
    previousButton_ = makeButton(QStringLiteral("Precedent"), QStringLiteral("◀"),
                                 QStringLiteral("Enregistrement précédent"), kActionMovePrevious);
    nextButton_ = makeButton(QStringLiteral("Suivant"), QStringLiteral("▶"),
                             QStringLiteral("Enregistrement suivant"), kActionMoveNext);
    lastButton_ = makeButton(QStringLiteral("Dernier"), QStringLiteral("▶|"),
                             QStringLiteral("Dernier enregistrement"), kActionMoveLast);
    auto* captionLabel = new QLabel(this);
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->setObjectName(name + QStringLiteral("_Caption"));
    captionLabel->setFrameShape(QFrame::Panel);
    captionLabel->setFrameShadow(QFrame::Sunken);
    captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captionLabel->setIndent(4);
    captionLabel->setAutoFillBackground(true);
    caption_ = captionLabel;
    setCaption(name);
}

RecordNavigator::~RecordNavigator() = default;

QString RecordNavigator::Caption() const {
    return static_cast<QLabel*>(caption_)->text();
}

void RecordNavigator::setCaption(const QString& caption) {
    static_cast<QLabel*>(caption_)->setText(caption);
}

void RecordNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    // The button side is the height, at least 12 pixels, and at most a sixth of the width: for a
    // navigator 300 × 20 pixels b = 20 and the caption gets 220 pixels.
    const int b = std::min(std::max(h, 12), std::max(width() / 6, 1));
    firstButton_->setGeometry(0, 0, b, h);
    previousButton_->setGeometry(b, 0, b, h);
    // The last button is placed at the right edge and the next button is placed to its left,
    // matching the order of the buttons on the left.
    lastButton_->setGeometry(width() - b, 0, b, h);
    nextButton_->setGeometry(width() - 2 * b, 0, b, h);
    caption_->setGeometry(2 * b, 0, std::max(width() - 4 * b, 0), h);
}

// ---------------------------------------------------------------------------------------
// RecordForm

RecordForm::RecordForm(const QString& name, const QString& caption, const QString& recordSource,
                       int fieldCount)
    : Form(name, forms::FormKind::MdiChild), captionPrefix_(QStringLiteral("Enregistrement: ")) {
    installGridFormats();
    setCaption(caption);
    setFrame({.minButton = false}); // inside the main window or on its own
    // Sized by fieldCount; addField fills each index, and slots never filled stay null, which
    // applyLocks skips.
    txtFields.fill(nullptr, fieldCount);
    lblLabels.fill(nullptr, fieldCount);
    locks_.fill(false, fieldCount);

    Data1 = new RecordNavigator(this, QStringLiteral("Data1"));
    dataControl()->setRecordSource(recordSource);
    // Every navigator button goes through navigate, so the current record is written before the
    // move.
    connect(Data1, &RecordNavigator::moveRequested, this, [this](int action) { navigate(action); });

    cmdAdd = new forms::CommandButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Ajouter"));
    cmdDelete =
        new forms::CommandButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Supprimer"));
    cmdUpdate =
        new forms::CommandButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Enregistrer"));
    cmdRefresh =
        new forms::CommandButton(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Rafraîchir"));
    // Hidden by default; a derived form shows it, as the subjects form does.
    cmdRefresh->hide();

    auto* source = dataControl();
    // The check boxes are not bound by the data control, so they are reread when the current row
    // changes, when the rows are reloaded and when a row's values change.
    connect(source, &grid::DataControl::currentRowChanged, this, [this] { showCheckBoxes(); });
    connect(source, &grid::DataControl::rowsReset, this, [this] { showCheckBoxes(); });
    connect(source, &grid::DataControl::rowChanged, this, [this] { showCheckBoxes(); });

    onClick<&RecordForm::cmdAdd_Click>(cmdAdd);
    onClick<&RecordForm::cmdDelete_Click>(cmdDelete);
    onClick<&RecordForm::cmdUpdate_Click>(cmdUpdate);
    onClick<&RecordForm::cmdRefresh_Click>(cmdRefresh);
}

RecordForm::~RecordForm() = default;

grid::DataControl* RecordForm::dataControl() const {
    return Data1->dataControl();
}

forms::TextBox* RecordForm::addField(int index, const QString& field, const QString& label,
                                     bool shown, int maxLength) {
    auto* lbl = new forms::Label(this, QStringLiteral("lblLabels"), label);
    forms::setControlIndex(lbl, index);
    auto* box = new forms::TextBox(this, QStringLiteral("txtFields"));
    forms::setControlIndex(box, index);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // A one-line box also keeps pasted line ends out of the stored value.
    keepOnOneLine(*box); // every field shown is one line: a name, a class, a date, a number
    lbl->setVisible(shown);
    box->setVisible(shown);
    lblLabels[index] = lbl;
    txtFields[index] = box;
    dataControl()->bind(box, field);
    return box;
}

void RecordForm::bindCheckBox(forms::CheckBox* box, const QString& field) {
    checkBoxes_.append({box, field});
    connect(box, &QCheckBox::toggled, this, [this, box, field](bool checked) {
        // setChecked in showCheckBoxes fires toggled; without this guard, showing a record would
        // write its own values back and mark it changed.
        if (showingCheckBoxes_)
            return;
        grid::DataControl* source = dataControl();
        const int f = source->fieldIndex(field);
        if (!source->isOpen() || f < 0)
            return;
        // Checked is stored as -1 and unchecked as 0, in the current row.
        source->setValue(source->currentRow(), f, checked ? -1 : 0);
    });
}

void RecordForm::showCheckBoxes() {
    showingCheckBoxes_ = true;
    grid::DataControl* source = dataControl();
    for (const CheckBoxBinding& c : checkBoxes_) {
        const QVariant v =
            source->isOpen() ? source->value(source->currentRow(), c.field) : QVariant();
        c.box->setChecked(!v.isNull() && v.toInt() != 0);
    }
    showingCheckBoxes_ = false;
}

void RecordForm::keepPlacement(const PlacementSetting& placement) {
    placement_ = &placement;
}

void RecordForm::restoreKeptPlacement() {
    if (placement_)
        restorePlacement(*this, *placement_);
}

void RecordForm::lockField(int index, bool locked) {
    // An index outside the fields is ignored.
    if (index < 0 || index >= locks_.size())
        return;
    locks_[index] = locked;
    applyLocks();
}

// With no record to show (an empty table and no Ajouter), nothing can be typed.
void RecordForm::applyLocks() {
    // For example, with an empty table the boxes are locked, but after Ajouter (adding_ true) they
    // can be typed in even though recordCount is still 0.
    const bool noRecord = recordCount() == 0 && !adding_;
    for (int i = 0; i < txtFields.size(); ++i)
        if (txtFields[i])
            txtFields[i]->setLocked(locks_[i] || noRecord);
    for (const CheckBoxBinding& c : checkBoxes_)
        c.box->setEnabled(!noRecord);
}

void RecordForm::placeControl(forms::LayoutPass& pass, QWidget* w, float left, float top,
                              float width, float height, float base, float designWidth) {
    pass.place(w);
    if (!w)
        return;
    forms::setTwips(w, left, top, width, height);
    // The font follows the width: base at designWidth, scaled linearly; a zero base or designWidth
    // leaves the font unchanged.
    if (base > 0 && designWidth > 0)
        forms::setFontSize(w, base * width / designWidth);
}

void RecordForm::placeNavigator(forms::LayoutPass& pass, float left, float top, float width,
                                float height, float base, float designWidth) {
    // In whole pixels, as the navigator will lie: a rounding must not push its last row or
    // column of pixels past the edge.
    const float leftEdge = forms::pixelsToTwipsX(forms::twipsToPixelsX(left));
    const float shownHeight = forms::pixelsToTwipsY(forms::twipsToPixelsY(height));
    // Example: a left edge of 0 and a requested top of 780 in a client area shorter than 780 plus
    // the height raise the top until the rounded height ends at the bottom edge, but never above
    // 0.
    width = std::min(width, ScaleWidth() - leftEdge);
    top = std::max(0.f, std::min(top, ScaleHeight() - shownHeight));
    placeControl(pass, Data1, left, top, width, height, base, designWidth);
}

void RecordForm::fitLabelFonts() {
    for (forms::Label* l : findChildren<forms::Label*>())
        fitFontToText(l);
}

int RecordForm::recordCount() const {
    return dataControl()->isOpen() ? dataControl()->recordCount() : 0;
}

int RecordForm::absolutePosition() const {
    const int row = dataControl()->currentRow();
    // The new-record place (row equal to recordCount) gives -1, so the caption shows 0.
    return dataControl()->isOpen() && row < dataControl()->recordCount() ? row : -1;
}

// Data1_Validate, then the changed current record written. False when it was refused.
bool RecordForm::writeCurrent(int action) {
    grid::DataControl* source = dataControl();
    const int row = source->currentRow();
    // A changed record starts out to be saved (-1); Data1_Validate may set save to 0 to drop the
    // changes.
    int save = source->isDirty(row) ? -1 : 0;
    Data1_Validate(action, save);
    // Nothing changed, or the records are closed: there is nothing to write, and the move goes on.
    if (!source->isOpen() || !source->isDirty(row))
        return true;
    if (save == 0) {
        source->cancelRow(row);
        return true;
    }
    // Taken before the write, since a new record sits at the index recordCount until it is stored.
    const bool isNew = row == source->recordCount();
    try {
        checkBeforeWrite(row);
        source->writeRow(row);
    } catch (const db::DbError& e) {
        reportDataError(e);
        return false;
    }
    if (isNew)
        adding_ = false;
    return true;
}

void RecordForm::reportDataError(const db::DbError& error, bool defaultMessage) {
    forms::setMousePointer(forms::MousePointer::Default);
    // Data1_Error may set response to 0 to say it has shown the error itself; the base version
    // does, so by default only one message appears.
    int response = 1;
    Data1_Error(error.message(), response);
    if (response != 0 && defaultMessage)
        forms::MsgBox(error.message(), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
}

void RecordForm::afterMove() {
    applyLocks();
    showCheckBoxes();
    Data1_Reposition();
}

bool RecordForm::navigate(int action) {
    if (!writeCurrent(action))
        return false;
    grid::DataControl* source = dataControl();
    const int n = recordCount();
    const int cur = source->currentRow();
    // With no records, every action lands on the new-record place.
    int target = n; // no record: the new record's place
    if (n > 0) {
        switch (action) {
        case kActionMoveFirst:
            target = 0;
            break;
        case kActionMovePrevious:
            // From the new-record place the previous record is the last: with n = 5 and cur = 5
            // the target is 4; from row 0 the target stays at 0.
            target = cur >= n ? n - 1 : std::max(cur - 1, 0);
            break;
        case kActionMoveNext:
            target = std::min(cur + 1, n - 1);
            break;
        default:
            // kActionMoveLast and any other action number both land on the last record.
            target = n - 1;
            break;
        }
    }
    // A new record that was typed in has already been written by writeCurrent, which cleared
    // adding_, so this only drops a new record left unwritten.
    if (target < n && adding_) { // a new record left untouched is dropped
        source->cancelRow(n);
        adding_ = false;
    }
    source->setCurrentRow(target);
    afterMove();
    return true;
}

bool RecordForm::moveFirst() {
    return navigate(kActionMoveFirst);
}
bool RecordForm::movePrevious() {
    return navigate(kActionMovePrevious);
}
bool RecordForm::moveNext() {
    return navigate(kActionMoveNext);
}
bool RecordForm::moveLast() {
    return navigate(kActionMoveLast);
}

bool RecordForm::addNew() {
    if (!dataControl()->isOpen())
        return false;
    if (!writeCurrent(kActionAddNew))
        return false;
    grid::DataControl* source = dataControl();
    const int n = source->recordCount();
    // Clears any values left at the new-record place before it is shown.
    source->cancelRow(n);
    adding_ = true;
    source->setCurrentRow(n);
    afterMove();
    return true;
}

void RecordForm::updateRecord() {
    grid::DataControl* source = dataControl();
    const int row = source->currentRow();
    int save = -1;
    Data1_Validate(kActionUpdate, save);
    if (source->isOpen() && source->isDirty(row)) {
        const bool isNew = row == source->recordCount();
        try {
            checkBeforeWrite(row);
            source->writeRow(row);
        } catch (const db::DbError&) {
            forms::setMousePointer(forms::MousePointer::Default);
            throw;
        }
        if (isNew)
            adding_ = false;
    }
    // The record just written stays current.
    afterMove();
}

bool RecordForm::refresh() {
    // A changed record is written first: re-reading the table must not drop what was typed.
    if (!writeCurrent(kActionUpdate))
        return false;
    // The reload below starts from the stored rows, so no new record is pending after it.
    adding_ = false;
    bool ok = true;
    try {
        dataControl()->refresh();
    } catch (const db::DbError& e) {
        reportDataError(e);
        ok = false;
    }
    afterMove();
    return ok;
}

void RecordForm::openRecords() {
    dataControl()->setDatabaseName(session().CheminBase);
    adding_ = false;
    try {
        dataControl()->refresh();
    } catch (const db::DbError& e) {
        // False: only Data1_Error's handling of the error, without the default message box.
        reportDataError(e, false);
    }
    afterMove();
}

bool RecordForm::runActionQuery(const QString& jetSql) {
    // Runs on its own connection to the session's database, not through the form's data control,
    // which does not reload as a result.
    try {
        auto db = db::Database::open(session().CheminBase);
        db::QueryDef q = db->createQueryDef(jetSql);
        q.execute();
        q.close();
        return true;
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas supprimer les fiches incomplètes : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
}

// --- the pattern's handlers ---

void RecordForm::cmdAdd_Click() {
    addNew();
}

void RecordForm::cmdDelete_Click() {
    grid::DataControl* source = dataControl();
    if (!source->isOpen())
        return;
    const int n = source->recordCount();
    if (adding_) { // a new record not yet written: dropped, the last record shown again
        // The changes of the new record are dropped without being written.
        int save = 0;
        Data1_Validate(kActionDelete, save);
        source->cancelRow(n);
        adding_ = false;
        // The last stored record, or the empty new-record place when the table is empty.
        source->setCurrentRow(n > 0 ? n - 1 : n);
        afterMove();
        return;
    }
    if (n == 0)
        return;
    int save = 0;
    Data1_Validate(kActionDelete, save);
    const int row = source->currentRow();
    try {
        source->deleteRow(row);
    } catch (const db::DbError& e) {
        reportDataError(e);
        return;
    }
    const int remaining = source->recordCount();
    // The next record, or the last one when the deleted record was the last.
    source->setCurrentRow(row < remaining ? row : std::max(remaining - 1, 0));
    afterMove();
}

void RecordForm::cmdUpdate_Click() {
    try {
        updateRecord();
    } catch (const db::DbError& e) {
        reportDataError(e);
    }
}

void RecordForm::cmdRefresh_Click() {
    refresh();
}

void RecordForm::Data1_Error(const QString& dataErr, int& response) {
    forms::MsgBox(QStringLiteral("Data error event hit err:") + dataErr);
    // Zero tells reportDataError that the message was already shown.
    response = 0;
}

void RecordForm::Data1_Reposition() {
    forms::setMousePointer(forms::MousePointer::Default);
    // The caption is the prefix followed by the 1-based position, for example "Enregistrement: 3"
    // for row 2.
    Data1->setCaption(captionPrefix_ + QString::number(absolutePosition() + 1));
}

void RecordForm::Data1_Validate(int action, int& save) {
    Q_UNUSED(save);
    if (action == kActionClose)
        forms::setMousePointer(forms::MousePointer::Default);
    // The hourglass is set for every action; Data1_Reposition and reportDataError reset it.
    forms::setMousePointer(forms::MousePointer::Hourglass);
}

void RecordForm::Form_Load() {
    restoreKeptPlacement();
    openRecords();
    Form_Resize();
}

void RecordForm::Form_Activate() {
    // Only the first activation moves the focus; later activations keep the user's focus.
    if (activated_)
        return;
    activated_ = true;
    // The first text box of the tab order, not whatever control the window system picks (a
    // button there would take the first Space typed).
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // The text box must be inside this form, visible, enabled and reachable with Tab.
        if (qobject_cast<forms::TextBox*>(w) && isAncestorOf(w) && w->isVisible() &&
            w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void RecordForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // The record being typed is written first, so that the purge judges it as stored.
    if (!writeCurrent(kActionClose)) {
        forms::setMousePointer(forms::MousePointer::Default);
        if (forms::MsgBox(kMsgCloseUnsaved, forms::MsgButtons::YesNo, forms::MsgIcon::Question) !=
            forms::MsgResult::Yes) {
            cancel = true;
            return;
        }
        // The user chose to close: the refused changes are dropped, and the purge still runs.
        dataControl()->cancelRow(dataControl()->currentRow());
    }
    purgeOnClose();
}

void RecordForm::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // Saved only for forms that called keepPlacement.
    if (placement_)
        savePlacement(*this, *placement_);
    forms::setMousePointer(forms::MousePointer::Default);
}

} // namespace ovane
