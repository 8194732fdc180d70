#pragma once

// The data-bound grid: one row per record of a DataControl, columns set by index, an empty
// row at the bottom for adding (AllowAddNew), the Delete key on selected rows (AllowDelete),
// cell editing (AllowUpdate), a record-selector column, a caption bar.
//
// A cell edit ends when the user leaves the cell (another cell, Enter, another control).
// The grid then calls beforeColUpdate(col, oldValue, cancel); the handler reads the
// new value with Columns(col).Text() and may change it or cancel. Cancelled: the cell keeps
// its old value, nothing reaches the record, and the current cell does not move. Otherwise
// the value becomes a pending change of the current record, then afterColUpdate(col)
// and afterColEdit(col) are called. The current record is written to its table(s)
// when the current row changes (by the user or by code) and when the window asks for it
// (writePending(), at its closing). A row the engine refuses keeps its changes and the grid
// stays on it; Escape drops the row's changes. Such a refusal reaches the window as the
// engine's DbError: thrown by the call that made the grid write (setCurrentCell,
// writePending), or, for what the user does on the grid itself and the moves the grid makes
// on its own (an arrow, Enter or a click off a changed row, the record selector, a move a
// handler asked for while an edit ended, the Delete key), handed to onWriteError.
//
// Keys: arrows move between cells and wrap from a row's end to the next row; Tab either
// leaves the grid (ControlNavigation) or moves to the next column and leaves after the last
// (ColumnNavigation); Enter moves to the next cell that can be edited. Each key moves the
// current cell once: Enter in a cell being edited only ends the edit, unless an Enter is sent
// to the grid from afterColEdit (the window's "move on"), which then moves on once;
// an Enter sent after an edit ended by Tab, a click or the code is absorbed. keyDown gets
// the classic key code and shift state (1 Shift, 2 Ctrl, 4 Alt), keyPress the character
// code (Ctrl+letter gives 1 to 26); neither fires for keys typed inside a cell being edited,
// except the keys that paste (and the paste item of the cell's menu) when the grid's cell
// paste is off.

#include "platform/grid/data_control.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QModelIndex;
class QTableView;

namespace ovane::grid {

enum class ColumnAlignment { Left, Right, Center, General };
// What the grid was doing when the engine refused: writing the row the user left, or deleting
// the row the user selected.
enum class GridWrite { Row, Delete };
enum class TabAction { ControlNavigation, ColumnNavigation };

class DBGrid;

// One column of the grid, addressed by index (DBGrid::Columns(i)).
class Column {
public:
    QString DataField() const { return dataField_; }
    void setDataField(const QString& field);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Width as a fraction of the width the cells have: the grid's, less its record selectors
    // and its vertical scroll bar while that shows. Applied again at every resize of the grid
    // and as the vertical bar comes and goes (a column the teacher has widened keeps its
    // width until the grid is resized), so that columns whose fractions add up to no more
    // than one show whole, without a horizontal bar.
    double WidthFraction() const { return widthFraction_; }
    void setWidthFraction(double fraction);
    bool Locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    ColumnAlignment Alignment() const { return alignment_; }
    void setAlignment(ColumnAlignment alignment);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // The column's value in the current row as text; during beforeColUpdate of this
    // column, the new value being stored. Setting it during that call changes the value
    // stored; otherwise it sets the current row's field (a pending change).
    QString Text() const;
    void setText(const QString& text);

private:
    friend class DBGrid;
    friend class GridModel;
    explicit Column(DBGrid* grid, int index) : grid_(grid), index_(index) {}
    DBGrid* grid_;
    int index_;
    QString dataField_;
    QString caption_;
    double widthFraction_ = 0.15;
    bool locked_ = false;
    ColumnAlignment alignment_ = ColumnAlignment::General;
    bool visible_ = true;
};

class DBGrid : public QWidget {
    Q_OBJECT
public:
    // `name`, the control's name, is its object name (as for the form controls).
    explicit DBGrid(QWidget* parent = nullptr, const QString& name = {});
    ~DBGrid() override;

    // The record set shown; the grid follows it (reset, changes, current row).
    void setDataSource(DataControl* source);
    DataControl* dataSource() const { return data_; }

    // Columns by index. The grid starts with one column per field of the record set when
    // it opens (or `count` columns set by setColumnCount); Add inserts a column at `index`.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    Column& Columns(int index);
    Column& AddColumn(int index);
    void setColumnCount(int count);

    void setCaption(const QString& caption);
    QString Caption() const;
    void setAllowAddNew(bool on);
    bool AllowAddNew() const { return allowAddNew_; }
    void setAllowDelete(bool on) { allowDelete_ = on; }
    bool AllowDelete() const { return allowDelete_; }
    void setAllowUpdate(bool on) { allowUpdate_ = on; }
    bool AllowUpdate() const { return allowUpdate_; }
    void setRecordSelectors(bool on);
    // Off: the keys that paste (Ctrl+V, Ctrl+Shift+V, Shift+Insert) and the paste item of the
    // menu of a cell being edited paste nothing into the cell; they reach keyDown and
    // keyPress as on a cell not being edited (the menu's item as Ctrl+V), for a window that
    // pastes its own way. On by default.
    void setCellPaste(bool on) { cellPaste_ = on; }
    void setTabAction(TabAction action) { tabAction_ = action; }

    // Rows shown: the records, plus the empty row for adding when AllowAddNew; once that row
    // holds a new record being typed, a new empty row below it.
    int rowCount() const;
    int Row() const;
    int Col() const;
    // The top visible row (-1 when the grid has no row).
    int FirstRow() const;
    // Moves the current cell; writes the row left when it changes. False when a cell edit in
    // progress was refused (beforeColUpdate has said why). Throws DbError when the row
    // left cannot be written, and when the grid has no such cell (its rows could not be read).
    bool setCurrentCell(int row, int col);
    bool setRow(int row) { return setCurrentCell(row, Col()); }
    bool setCol(int col) { return setCurrentCell(Row(), col); }

    // Ends a cell edit in progress as leaving the cell would; false when it was refused.
    bool commitEdit();
    // Ends any edit and writes the current row when it holds changes: false when the edit was
    // refused; throws DbError when the row cannot be written.
    bool writePending();
    // Re-applies the column widths from the width the cells have now.
    void applyColumnWidths();

    // The grid's events; the window sets each to its handler, named after its grid
    // (`grid->beforeColUpdate = std::bind_front(&frmX::beforeColUpdate, this)`).
    // The focus events are the window's (Form::onGotFocus, onLostFocus).
    std::function<void(int col, const QString& oldValue, bool& cancel)> beforeColUpdate;
    std::function<void(int col)> afterColUpdate;
    std::function<void(int col)> afterColEdit;
    std::function<void(int keyCode, int shift)> keyDown;
    std::function<void(int keyAscii)> keyPress;
    std::function<void(int lastRow, int lastCol)> rowColChange;
    // A row the engine refused to write or delete on the user's own action on the grid or on
    // a move the grid made on its own; the window shows why. Unset, the refusal is only seen
    // in the row staying as it is.
    std::function<void(GridWrite what, const db::DbError& error)> onWriteError;

    // The table view inside (tests drive keys and cells through it).
    QTableView* view() const;

    // The classic key code of a Qt key (Insert 45, Delete 46, letters their capital...).
    static int keyCodeOf(int qtKey);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A move the grid makes on its own: for Enter, Tab, the record selector, or a move a
    // handler asked for while an edit ended. A row the engine refuses keeps the cell where it
    // is and goes to onWriteError, as an arrow off the row does; false then, and for a cell
    // the grid no longer has.
    bool moveOnItsOwn(int row, int col);
    void createView();
    // A click on a record selector: the whole row is selected (for the Delete key).
    void selectWholeRow(int row);
    // The data control follows the current row; rowColChange hears of the cell left.
    void followCurrentCell(const QModelIndex& current, const QModelIndex& previous);
    // The rows shown follow the data control's: reset, changed, inserted, appended, removed.
    void showNoRows();
    void beginRowsReset();
    void endRowsReset();
    void showRowChange(int row);
    void beginRowInsert(int row);
    void endRowInsert(int row);
    void beginRecordsAppend(int first, int count);
    void endRecordsAppend(int first);
    void beginRowRemove(int row);
    void endRowRemove();
    bool hasCell(int row, int col) const;
    int firstVisibleColumn() const;
    // Shows or hides the empty row below the new record, shown while that record holds a
    // change (so that moving to it writes the new record).
    void showExtraRow(bool show);
    friend class Column;
    friend class GridModel;
    friend class GridView;
    friend class GridSelection;
    friend class GridDelegate;
    struct Private;
    std::unique_ptr<Private> d_;
    std::vector<std::unique_ptr<Column>> columns_;
    QPointer<DataControl> data_;
    bool allowAddNew_ = false;
    bool allowDelete_ = false;
    bool allowUpdate_ = true;
    bool cellPaste_ = true;
    TabAction tabAction_ = TabAction::ControlNavigation;
};

} // namespace ovane::grid
