#pragma once

// The record form: a child window showing one record of one table at a time in bound boxes,
// with a record navigator "Data1" (first, previous, next, last around a caption) and the
// buttons Ajouter, Supprimer, Enregistrer and Rafraîchir. The classes, teachers, pupils,
// exams and subjects forms derive from it and state only their differences.
//
// The navigator acts as the classic data control: before every data action it calls
// Data1_Validate(action, save); it writes a changed current record before another record
// becomes current and when the window closes; an engine refusal goes to
// Data1_Error(error, response) and the move does not happen (the record stays as typed);
// after every move Data1_Reposition runs.

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"
#include "platform/grid/grid_fwd.h"

#include <QString>
#include <QVector>

class QToolButton;

namespace ovane::db {
class DbError;
}

namespace ovane::forms {
class LayoutPass;
}

namespace ovane {

struct PlacementSetting;

// The data actions as Data1_Validate receives them.
enum DataAction : int {
    kActionMoveFirst = 1,
    kActionMovePrevious = 2,
    kActionMoveNext = 3,
    kActionMoveLast = 4,
    kActionAddNew = 5,
    kActionUpdate = 6,
    kActionDelete = 7,
    kActionFind = 8,
    kActionBookmark = 9,
    kActionClose = 10,
};

// The record navigator: four move buttons around a caption, over one DataControl.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    RecordNavigator(QWidget* parent, const QString& name);
    ~RecordNavigator() override;

    grid::DataControl* dataControl() const { return data_; }
    QString Caption() const;
    void setCaption(const QString& caption);

signals:
    // A move button was pressed (kActionMoveFirst to kActionMoveLast).
    void moveRequested(int action);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Named after the navigator: "Data1_Premier", "Data1_Precedent", "Data1_Suivant",
    // "Data1_Dernier".
    QToolButton* firstButton_ = nullptr;
    QToolButton* previousButton_ = nullptr;
    QToolButton* nextButton_ = nullptr;
    QToolButton* lastButton_ = nullptr;
    grid::DataControl* data_;
    QWidget* caption_;
};

class RecordForm : public forms::Form {
    Q_OBJECT
public:
    // `recordSource` is the table shown; `fieldCount` the size of the box and label arrays.
    RecordForm(const QString& name, const QString& caption, const QString& recordSource,
               int fieldCount);
    ~RecordForm() override;

    // The data control's operations. Each calls Data1_Validate, writes a changed current
    // record first (Data1_Error and false when refused) and runs Data1_Reposition.
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    // Starts a new record: the bound boxes empty.
    bool addNew();
    // Writes the current record when it changed, then runs Data1_Reposition. Throws DbError
    // when the table refuses it (the record stays as typed); cmdUpdate_Click hands that to
    // Data1_Error.
    void updateRecord();
    // Opens the record set again (Data1_Error when the engine refuses).
    bool refresh();
    int recordCount() const;
    // 0-based position of the current record; -1 on a new record or with no record.
    int absolutePosition() const;
    // True while the current row is a new record started by addNew.
    bool isOnNewRecord() const { return adding_; }

    // Handlers of the data control.
    virtual void Data1_Error(const QString& dataErr, int& response);
    virtual void Data1_Reposition();
    virtual void Data1_Validate(int action, int& save);

    void Form_Load() override;
    // At its first activation the form puts the focus in its first box.
    void Form_Activate() override;
    // Writes a changed record (asking whether to close anyway when it is refused), then
    // runs the form's purge.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    // Saves the placement (forms that keep one) and sets the default pointer.
    void Form_Unload(bool& cancel) override;

    // Handlers of the buttons, wired in the constructor.
    virtual void cmdAdd_Click();
    virtual void cmdDelete_Click();
    virtual void cmdUpdate_Click();
    virtual void cmdRefresh_Click();

protected:
    // The pattern's controls. Protected, not private, because each record form is this
    // pattern plus its differences and lays them out itself; no other code reaches them.
    RecordNavigator* Data1 = nullptr;
    // Control arrays; an index the form does not use holds null.
    QVector<forms::TextBox*> txtFields;
    QVector<forms::Label*> lblLabels;
    forms::CommandButton* cmdAdd = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdUpdate = nullptr;
    forms::CommandButton* cmdRefresh = nullptr;

    // Creates txtFields(index) bound to `field` and its label lblLabels(index).
    forms::TextBox* addField(int index, const QString& field, const QString& label, bool shown,
                             int maxLength = 0);
    // Binds a check box to a truth-value field (ticked = -1).
    void bindCheckBox(forms::CheckBox* box, const QString& field);
    // The placement the form keeps (none unless set); `placement` outlives the form.
    void keepPlacement(const PlacementSetting& placement);
    void restoreKeptPlacement();
    // The caption prefix of Data1_Reposition ("Enregistrement: " unless changed).
    void setCaptionPrefix(const QString& prefix) { captionPrefix_ = prefix; }
    // Sets the database and opens the record set.
    void openRecords();
    // Locks a bound box by the form's own choice (a box is also locked with no record).
    void lockField(int index, bool locked);
    // Runs an action query on the database at CheminBase; a refusal is shown.
    static bool runActionQuery(const QString& jetSql);
    // The purge run at closing; none by default.
    virtual void purgeOnClose() {}
    // Checks the changed record `row` (the new record when isOnNewRecord()) just before it is
    // written, however it is written: throws DbError to refuse it as the table would, the
    // record staying as typed. Nothing by default.
    virtual void checkBeforeWrite(int row) { Q_UNUSED(row); }
    // Lowers the font of every label whose text runs wider than the label.
    void fitLabelFonts();
    // Places a control of `pass` in twips and sets its font to `base` x width / designWidth;
    // a null control is a fault of the pass.
    static void placeControl(forms::LayoutPass& pass, QWidget* w, float left, float top,
                             float width, float height, float base = 0, float designWidth = 0);
    // Places the navigator as placeControl does, kept inside the client area: the layouts
    // take their fractions of the outer size, which at some sizes put it partly under the
    // window's bottom or right edge.
    void placeNavigator(forms::LayoutPass& pass, float left, float top, float width, float height,
                        float base = 0, float designWidth = 0);

private:
    grid::DataControl* dataControl() const;
    bool navigate(int action);
    bool writeCurrent(int action);
    // A refusal of the data control: the default pointer, Data1_Error, then the error itself
    // when the handler leaves the message to the control (a response other than 0) and
    // `defaultMessage` allows it.
    void reportDataError(const db::DbError& error, bool defaultMessage = true);
    void afterMove();
    void applyLocks();
    void showCheckBoxes();

    const PlacementSetting* placement_ = nullptr;
    QString captionPrefix_;
    bool adding_ = false;
    QVector<bool> locks_;
    struct CheckBoxBinding {
        forms::CheckBox* box;
        QString field;
    };
    QVector<CheckBoxBinding> checkBoxes_;
    bool showingCheckBoxes_ = false;
    bool activated_ = false;
};

} // namespace ovane
