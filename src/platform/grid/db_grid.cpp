#include "platform/grid/db_grid.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ovane::grid {

// The rows and columns of the grid over its data control.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int fieldOf(int column) const {
        DataControl* data = grid_->data_;
        if (!data || column < 0 || column >= grid_->ColumnCount())
            return -1;
        return data->fieldIndex(grid_->columns_[column]->dataField_);
    }

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    DBGrid* grid_;
};

// What ends a cell edit: a key in the editor, or anything else (a click on another cell,
// another control, the code).
enum class EditEnd { Other, Enter, Tab, Backtab };

// The table view: keys, wrapping moves, editors' ends.
class GridView : public QTableView {
public:
    explicit GridView(DBGrid* grid) : QTableView(grid), grid_(grid) {}

    void commitAndClose(QWidget* editor) {
        // The cell's checks may show a message; while it is up the editor can lose the
        // focus and be closed and deleted by the view itself.
        const QPointer<QWidget> alive(editor);
        commitData(editor);
        if (alive)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // Ends the edit in progress as `how` does, then moves as that key does: Tab to the next
    // column; Enter stays on the cell unless an Enter was sent to the grid during the end
    // (the window's "move on"), which goes to the next cell that can be edited. A handler
    // that moves the current cell during the end decides alone.
    void endEdit(EditEnd how);
    // Tab and Shift+Tab from the current cell: the next column, or the next control.
    void tabFrom(bool back);
    // Enter on the current cell `cur`: on to the next cell that can be edited.
    void enterFrom(const QModelIndex& cur);
    // Delete on a selected row of a record, when the grid allows it; a refusal goes to
    // onWriteError.
    void deleteSelectedRow(const QModelIndex& cur);
    // The next cell that can be edited after the current one, in reading order; the current
    // cell when there is none.
    QModelIndex nextEditableCell() const;

protected:
    // Tab and Shift+Tab come to the grid's own key handling (the widget would otherwise
    // move the focus before the key reaches it).
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                keyPressEvent(key);
                return true;
            }
        }
        return QTableView::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override {
        const bool handled = QTableView::viewportEvent(event);
        if (event->type() == QEvent::Resize)
            followViewportSize(*static_cast<QResizeEvent*>(event));
        return handled;
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A letter typed on a locked cell does nothing (no search by first letters).
    void keyboardSearch(const QString&) override {}

private:
    friend class DBGrid;
    friend class GridDelegate;
    // keyDown and keyPress hear of every key that reaches the grid itself.
    void tellHandlers(const QKeyEvent* event);
    // The cells' width changes with the grid's and as the vertical bar comes and goes: the
    // columns follow. A horizontal bar coming below the rows keeps the current row in view.
    void followViewportSize(const QResizeEvent& event);
    DBGrid* grid_;
};

// The current cell moves only when the cell edit ends well and the row left is written.
class GridSelection : public QItemSelectionModel {
public:
    GridSelection(QAbstractItemModel* model, DBGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid) {}
    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
    void forceCurrent(const QModelIndex& index, SelectionFlags command) {
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    DBGrid* grid_;
};

// Ends of cell edits go through the grid's before/after-update calls.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    // The keys that end an edit (Enter, Tab) and the focus leaving the cell go through the
    // grid, so that an edit ends once and moves the current cell once.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The editor's own menu, its paste item doing what the paste keys do in the cell (the
    // grid's cell paste being off).
    void showCellMenu(QLineEdit* editor, const QPoint& at);
    DBGrid* grid_;
};

struct DBGrid::Private {
    QLabel* caption = nullptr;
    GridView* view = nullptr;
    GridModel* model = nullptr;
    GridSelection* selection = nullptr;
    GridDelegate* delegate = nullptr;
    mutable QPointer<QWidget> editor;
    QPersistentModelIndex editorIndex;
    bool ending = false; // inside the end of a cell edit
    bool lastEditRefused = false;
    int editCol = -1; // the column whose new value Columns(col).Text() gives
    QString editText;
    bool deferredMove = false; // a move asked for while an edit was ending
    int deferredRow = 0, deferredCol = 0;
    bool handlerMoved = false; // the end of the last edit moved the current cell itself
    bool enterSent = false;    // an Enter came to the grid while the edit was ending
    bool extraRow = false;     // the empty row below a new record being typed
    bool addingOverExtraRow = false;
    bool moving = false;
    int lastRow = 0, lastCol = 0;
    bool applyingWidths = false;
    bool userSizedColumns = false; // a column widened or narrowed by the teacher
};

// ---------------------------------------------------------------- model

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Column& col = *grid_->columns_[index.column()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const int field = fieldOf(index.column());
        if (field < 0)
            return QString();
        return grid_->data_->text(index.row(), field);
    }
    if (role == Qt::TextAlignmentRole) {
        switch (col.alignment_) {
        case ColumnAlignment::Left:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ColumnAlignment::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ColumnAlignment::Center:
            return int(Qt::AlignCenter);
        case ColumnAlignment::General:
            return {};
        }
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section >= 0 && section < grid_->ColumnCount())
            return grid_->columns_[section]->caption_;
        return {};
    }
    // The record selector: the current row, a row holding changes, the row for adding.
    DataControl* data = grid_->data_;
    if (!data)
        return QString();
    const bool current = section == grid_->Row();
    if (data->isDirty(section))
        return QStringLiteral("✎");
    if (current)
        return QStringLiteral("▶");
    if (section >= data->recordCount())
        return QStringLiteral("*");
    return QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& col = *grid_->columns_[index.column()];
    const int field = fieldOf(index.column());
    const bool adding = grid_->data_ && index.row() >= grid_->data_->recordCount();
    const bool allowed = adding ? grid_->allowAddNew_ : grid_->allowUpdate_;
    if (allowed && !col.locked_ && field >= 0 && grid_->data_->fieldUpdatable(field))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---------------------------------------------------------------- delegate

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).isValid()
                                             ? index.data(Qt::TextAlignmentRole).toInt()
                                             : int(Qt::AlignLeft | Qt::AlignVCenter)));
    grid_->d_->editor = editor;
    grid_->d_->editorIndex = index;
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (grid_->d_->editor == editor) {
        grid_->d_->editor = nullptr;
        grid_->d_->editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

namespace {

// Ctrl+V, Ctrl+Shift+V and Shift+Insert: the keys whose press the grid's handlers take as a
// paste (the character 22, or Insert with Shift alone).
bool isPasteKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_V)
        return (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier));
    return key.key() == Qt::Key_Insert && mods == Qt::ShiftModifier;
}

} // namespace

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    GridView* view = grid_->d_->view;
    if (!editor || editor != grid_->d_->editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!grid_->cellPaste_ && isPasteKey(*key)) {
            // The editor's own paste never runs; the handlers hear of the press once.
            if (event->type() == QEvent::KeyPress)
                view->tellHandlers(key);
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && !grid_->cellPaste_) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            showCellMenu(line, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QStyledItemDelegate::eventFilter(object, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            view->endEdit(EditEnd::Enter);
            return true;
        case Qt::Key_Tab:
            view->endEdit((key->modifiers() & Qt::ShiftModifier) ? EditEnd::Backtab : EditEnd::Tab);
            return true;
        case Qt::Key_Backtab:
            view->endEdit(EditEnd::Backtab);
            return true;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A message box or another window takes the focus: the edit goes on. Another
        // control of the window: the cell is left, its edit ends.
        const QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != editor->window() || editor->isAncestorOf(now))
            return false;
        view->endEdit(EditEnd::Other);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::showCellMenu(QLineEdit* editor, const QPoint& at) {
    QMenu* menu = editor->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste item says "Ctrl+V": it does what that key does in the cell.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteCaption)
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        GridView* view = grid_->d_->view;
        connect(action, &QAction::triggered, view, [view] {
            const QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier,
                                  QString(QChar(22)));
            view->tellHandlers(&ctrlV);
        });
    }
    menu->popup(at);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                const QModelIndex& index) const {
    auto& d = *grid_->d_;
    if (d.ending)
        return;
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    else
        text = editor->property("text").toString();
    const QString old = index.data(Qt::EditRole).toString();
    d.lastEditRefused = false;
    if (text == old)
        return; // nothing was changed in the cell
    d.ending = true;
    d.editCol = index.column();
    d.editText = text;
    bool cancel = false;
    if (grid_->beforeColUpdate)
        grid_->beforeColUpdate(index.column(), old, cancel);
    const QString value = d.editText;
    d.editCol = -1;
    if (cancel) {
        d.lastEditRefused = true;
        d.ending = false;
        return;
    }
    const int field = grid_->d_->model->fieldOf(index.column());
    if (grid_->data_)
        grid_->data_->setText(index.row(), field, value);
    if (grid_->afterColUpdate)
        grid_->afterColUpdate(index.column());
    if (grid_->afterColEdit)
        grid_->afterColEdit(index.column());
    d.ending = false;
}

// ---------------------------------------------------------------- selection

void GridSelection::setCurrentIndex(const QModelIndex& index, SelectionFlags command) {
    auto& d = *grid_->d_;
    if (d.moving || !index.isValid()) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    const QModelIndex from = currentIndex();
    if (from == index) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    if (d.ending) { // a handler moves the cell while the edit ends: after the edit
        d.deferredMove = true;
        d.deferredRow = index.row();
        d.deferredCol = index.column();
        return;
    }
    d.deferredMove = false;
    d.handlerMoved = false;
    if (!grid_->commitEdit())
        return;
    if (d.handlerMoved) // the end of the edit asked for its own move: it wins
        return;
    DataControl* data = grid_->data_;
    if (data && from.isValid() && from.row() != index.row() && data->isDirty(from.row())) {
        try {
            data->writeRow(from.row());
        } catch (const db::DbError& e) {
            if (grid_->onWriteError)
                grid_->onWriteError(GridWrite::Row, e);
            return;
        }
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

// ---------------------------------------------------------------- view

int DBGrid::keyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // same as their capitals
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return key < 0x100 ? key : 0;
    }
}

namespace {

int shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// The character a key press types: Ctrl+letter gives its control character (Ctrl+V 22).
int keyAsciiOf(const QKeyEvent* e) {
    const int key = e->key();
    if ((e->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key == Qt::Key_Escape)
        return 27;
    if (key == Qt::Key_Backspace)
        return 8;
    const QString t = e->text();
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    const ushort ch = t.at(0).unicode();
    return ch >= 32 || ch == 9 ? ch : 0;
}

} // namespace

void GridView::keyPressEvent(QKeyEvent* event) {
    tellHandlers(event);
    const QModelIndex cur = currentIndex();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tabFrom(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        enterFrom(cur);
        return;
    case Qt::Key_Escape:
        if (grid_->data_ && cur.isValid())
            grid_->data_->cancelRow(cur.row());
        event->accept();
        return;
    case Qt::Key_Delete:
        deleteSelectedRow(cur);
        event->accept();
        return;
    case Qt::Key_Insert:
        event->accept();
        return;
    default:
        break;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept(); // Ctrl+letter: the handlers had it; nothing else to do here
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::tellHandlers(const QKeyEvent* event) {
    if (grid_->keyDown)
        grid_->keyDown(DBGrid::keyCodeOf(event->key()), shiftState(event->modifiers()));
    const int ascii = keyAsciiOf(event);
    if (ascii != 0 && grid_->keyPress)
        grid_->keyPress(ascii);
}

void GridView::followViewportSize(const QResizeEvent& event) {
    const QSize before = event.oldSize();
    const QSize now = event.size();
    // A column the teacher has widened keeps its width until the grid is resized.
    if (before.width() != now.width() && !grid_->d_->userSizedColumns)
        grid_->applyColumnWidths();
    if (before.height() <= now.height())
        return;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    const QRect cell = visualRect(cur);
    if (cell.top() >= 0 && cell.bottom() < before.height() && cell.bottom() >= now.height())
        scrollTo(cur);
}

void GridView::enterFrom(const QModelIndex& cur) {
    if (grid_->d_->ending) { // sent while an edit ends: the end decides the move
        grid_->d_->enterSent = true;
        return;
    }
    const QModelIndex next = nextEditableCell();
    if (next != cur)
        grid_->moveOnItsOwn(next.row(), next.column());
}

void GridView::deleteSelectedRow(const QModelIndex& cur) {
    DataControl* source = grid_->data_;
    if (!grid_->allowDelete_ || !source || !cur.isValid() ||
        !selectionModel()->isRowSelected(cur.row(), QModelIndex()) ||
        cur.row() >= source->recordCount())
        return;
    try {
        source->deleteRow(cur.row());
    } catch (const db::DbError& e) {
        if (grid_->onWriteError)
            grid_->onWriteError(GridWrite::Delete, e);
    }
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex cur = currentIndex();
    const int rows = model()->rowCount();
    if (!cur.isValid() || rows == 0)
        return QTableView::moveCursor(action, modifiers);
    int first = -1, last = -1;
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        if (first < 0)
            first = c;
        last = c;
    }
    auto nextVisible = [&](int c, int step) {
        for (c += step; c >= 0 && c < model()->columnCount(); c += step)
            if (!isColumnHidden(c))
                return c;
        return -1;
    };
    switch (action) {
    case MoveRight:
    case MoveNext: {
        const int c = nextVisible(cur.column(), 1);
        if (c >= 0)
            return model()->index(cur.row(), c);
        if (cur.row() + 1 < rows)
            return model()->index(cur.row() + 1, first);
        return cur;
    }
    case MoveLeft:
    case MovePrevious: {
        const int c = nextVisible(cur.column(), -1);
        if (c >= 0)
            return model()->index(cur.row(), c);
        if (cur.row() > 0)
            return model()->index(cur.row() - 1, last);
        return cur;
    }
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    auto& d = *grid_->d_;
    // A cell check is running and may show a message, during which the editor loses the
    // focus and asks to be closed. The view is still using the editor then: it is closed
    // once the check is over.
    if (d.ending && editor == d.editor)
        return;
    Q_UNUSED(hint);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (d.deferredMove) {
        d.deferredMove = false;
        d.moving = false;
        // Tells a move in progress that this one won; a move to the cell just edited is no
        // move, and the key that ended the edit still moves on from there.
        d.handlerMoved = model()->index(d.deferredRow, d.deferredCol) != currentIndex();
        grid_->moveOnItsOwn(d.deferredRow, d.deferredCol);
    }
}

void GridView::endEdit(EditEnd how) {
    auto& d = *grid_->d_;
    if (d.ending)
        return;
    d.enterSent = false;
    d.handlerMoved = false;
    const bool stored = grid_->commitEdit();
    const bool enterSent = d.enterSent;
    d.enterSent = false;
    if (!stored || d.handlerMoved)
        return;
    switch (how) {
    case EditEnd::Enter:
        if (enterSent) {
            const QModelIndex next = nextEditableCell();
            if (next != currentIndex())
                grid_->moveOnItsOwn(next.row(), next.column());
        }
        break;
    case EditEnd::Tab:
    case EditEnd::Backtab:
        tabFrom(how == EditEnd::Backtab);
        break;
    case EditEnd::Other:
        break;
    }
}

void GridView::tabFrom(bool back) {
    const QModelIndex cur = currentIndex();
    if (grid_->tabAction_ == TabAction::ControlNavigation) {
        grid_->focusNextPrevChild(!back);
        return;
    }
    const QModelIndex next = moveCursor(back ? MovePrevious : MoveNext, Qt::NoModifier);
    const bool leaves = !next.isValid() || next.row() != cur.row() || next == cur;
    if (leaves)
        grid_->focusNextPrevChild(!back);
    else
        grid_->moveOnItsOwn(next.row(), next.column());
}

QModelIndex GridView::nextEditableCell() const {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return cur;
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    for (int r = cur.row(); r < rows; ++r) {
        for (int c = r == cur.row() ? cur.column() + 1 : 0; c < cols; ++c) {
            const QModelIndex i = model()->index(r, c);
            if (!isColumnHidden(c) && (i.flags() & Qt::ItemIsEditable))
                return i;
        }
    }
    return cur;
}

// ---------------------------------------------------------------- columns

void Column::setDataField(const QString& field) {
    dataField_ = field;
    grid_->d_->model->dataChanged(grid_->d_->model->index(0, index_),
                                  grid_->d_->model->index(grid_->rowCount() - 1, index_));
}

void Column::setCaption(const QString& caption) {
    caption_ = caption;
    grid_->d_->model->headerDataChanged(Qt::Horizontal, index_, index_);
}

void Column::setWidthFraction(double fraction) {
    widthFraction_ = fraction;
    grid_->applyColumnWidths();
}

void Column::setAlignment(ColumnAlignment alignment) {
    alignment_ = alignment;
    grid_->d_->view->viewport()->update();
}

void Column::setVisible(bool visible) {
    visible_ = visible;
    grid_->applyColumnWidths();
}

QString Column::Text() const {
    if (grid_->d_->editCol == index_)
        return grid_->d_->editText;
    DataControl* data = grid_->data_;
    if (!data)
        return {};
    return data->text(grid_->Row(), data->fieldIndex(dataField_));
}

void Column::setText(const QString& text) {
    if (grid_->d_->editCol == index_) {
        grid_->d_->editText = text;
        return;
    }
    DataControl* data = grid_->data_;
    if (!data)
        return;
    data->setText(grid_->Row(), data->fieldIndex(dataField_), text);
}

// ---------------------------------------------------------------- grid

namespace {

// The caption bar above the rows, hidden until the grid is given a caption.
QLabel* newCaptionBar(QWidget* grid) {
    auto* caption = new QLabel(grid);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAutoFillBackground(true);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    caption->setMargin(2);
    caption->hide();
    return caption;
}

// Column headers the user can widen; the record selectors, hidden until asked for, are a
// fixed-height column that selects a row when clicked.
void setUpHeaders(QTableView* view) {
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    // On a narrow window the columns narrow in proportion, below the header's usual least
    // width, rather than run past the cells.
    view->horizontalHeader()->setMinimumSectionSize(1);
    QHeaderView* selectors = view->verticalHeader();
    selectors->setSectionResizeMode(QHeaderView::Fixed);
    selectors->setDefaultAlignment(Qt::AlignCenter);
    selectors->setMinimumWidth(18);
    selectors->setResizeContentsPrecision(0); // size from the rows in view
    selectors->setHighlightSections(false);
    selectors->setSectionsClickable(true);
    selectors->hide();
}

} // namespace

DBGrid::DBGrid(QWidget* parent, const QString& name)
    : QWidget(parent), d_(std::make_unique<Private>()) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d_->caption = newCaptionBar(this);
    layout->addWidget(d_->caption);
    createView();
    layout->addWidget(d_->view);
    setFocusProxy(d_->view);
    setFocusPolicy(Qt::StrongFocus);

    connect(d_->view->verticalHeader(), &QHeaderView::sectionClicked, this,
            &DBGrid::selectWholeRow);
    connect(d_->selection, &QItemSelectionModel::currentChanged, this, &DBGrid::followCurrentCell);
    connect(d_->view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!d_->applyingWidths)
            d_->userSizedColumns = true;
    });
}

DBGrid::~DBGrid() = default;

void DBGrid::createView() {
    d_->view = new GridView(this);
    d_->model = new GridModel(this);
    d_->view->setModel(d_->model);
    d_->selection = new GridSelection(d_->model, this);
    d_->view->setSelectionModel(d_->selection);
    d_->delegate = new GridDelegate(this);
    d_->view->setItemDelegate(d_->delegate);
    d_->view->setSelectionBehavior(QAbstractItemView::SelectItems);
    d_->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d_->view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    d_->view->setTabKeyNavigation(false);
    setUpHeaders(d_->view);
    d_->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DBGrid::selectWholeRow(int row) {
    const int col = Col() >= 0 ? Col() : 0;
    if (moveOnItsOwn(row, col))
        d_->view->selectionModel()->select(d_->model->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
}

void DBGrid::followCurrentCell(const QModelIndex& current, const QModelIndex& previous) {
    if (data_ && current.isValid())
        data_->setCurrentRow(current.row());
    const int lastRow = previous.isValid() ? previous.row() : d_->lastRow;
    const int lastCol = previous.isValid() ? previous.column() : d_->lastCol;
    d_->lastRow = current.row();
    d_->lastCol = current.column();
    if (previous.isValid())
        d_->model->headerDataChanged(Qt::Vertical, previous.row(), previous.row());
    if (current.isValid())
        d_->model->headerDataChanged(Qt::Vertical, current.row(), current.row());
    if (rowColChange)
        rowColChange(lastRow, lastCol);
}

QTableView* DBGrid::view() const {
    return d_->view;
}

void DBGrid::setDataSource(DataControl* source) {
    if (data_)
        disconnect(data_, nullptr, this, nullptr);
    data_ = source;
    if (!data_)
        return;
    connect(data_, &QObject::destroyed, this, &DBGrid::showNoRows);
    connect(data_, &DataControl::aboutToReset, this, &DBGrid::beginRowsReset);
    connect(data_, &DataControl::rowsReset, this, &DBGrid::endRowsReset);
    connect(data_, &DataControl::rowChanged, this, &DBGrid::showRowChange);
    connect(data_, &DataControl::aboutToInsertRow, this, &DBGrid::beginRowInsert);
    connect(data_, &DataControl::rowInserted, this, &DBGrid::endRowInsert);
    connect(data_, &DataControl::aboutToAppendRecords, this, &DBGrid::beginRecordsAppend);
    connect(data_, &DataControl::recordsAppended, this, &DBGrid::endRecordsAppend);
    connect(data_, &DataControl::aboutToRemoveRow, this, &DBGrid::beginRowRemove);
    connect(data_, &DataControl::rowRemoved, this, &DBGrid::endRowRemove);
}

// ---------------------------------------------------------------- following the data

void DBGrid::showNoRows() {
    d_->model->beginResetModel();
    d_->model->endResetModel();
}

void DBGrid::beginRowsReset() {
    d_->model->beginResetModel();
    d_->extraRow = false;
}

void DBGrid::endRowsReset() {
    if (columns_.empty()) {
        for (const QString& f : data_->fieldNames()) {
            Column& c = AddColumn(ColumnCount());
            c.dataField_ = f;
            c.caption_ = f;
        }
    }
    d_->model->endResetModel();
    applyColumnWidths();
    if (rowCount() > 0) {
        d_->moving = true;
        d_->selection->setCurrentIndex(d_->model->index(0, firstVisibleColumn()),
                                       QItemSelectionModel::ClearAndSelect);
        d_->moving = false;
    }
}

void DBGrid::showRowChange(int row) {
    d_->model->dataChanged(d_->model->index(row, 0),
                           d_->model->index(row, std::max(0, ColumnCount() - 1)));
    d_->model->headerDataChanged(Qt::Vertical, row, row);
    if (row == data_->recordCount())
        showExtraRow(data_->isDirty(row));
}

// The new record written: it takes its place among the records, and the empty row shown
// below it becomes the row for adding.
void DBGrid::beginRowInsert(int row) {
    d_->addingOverExtraRow = d_->extraRow;
    if (!d_->addingOverExtraRow) {
        const int at = allowAddNew_ ? row + 1 : row;
        d_->model->beginInsertRows(QModelIndex(), at, at);
    }
}

void DBGrid::endRowInsert(int row) {
    if (d_->addingOverExtraRow)
        d_->extraRow = false;
    else
        d_->model->endInsertRows();
    d_->addingOverExtraRow = false;
    d_->model->dataChanged(d_->model->index(row, 0),
                           d_->model->index(rowCount() - 1, std::max(0, ColumnCount() - 1)));
    d_->model->headerDataChanged(Qt::Vertical, row, std::max(row, rowCount() - 1));
}

void DBGrid::beginRecordsAppend(int first, int count) {
    d_->model->beginInsertRows(QModelIndex(), first, first + count - 1);
}

void DBGrid::endRecordsAppend(int first) {
    d_->model->endInsertRows();
    d_->model->headerDataChanged(Qt::Vertical, first, std::max(first, rowCount() - 1));
    // Laid out now rather than later: a move to the rows just added scrolls down to them.
    d_->view->doItemsLayout();
}

// The view moves the current cell off a removed row: no user move, nothing to write.
void DBGrid::beginRowRemove(int row) {
    d_->moving = true;
    d_->model->beginRemoveRows(QModelIndex(), row, row);
}

void DBGrid::endRowRemove() {
    d_->model->endRemoveRows();
    d_->moving = false;
    d_->model->headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

int DBGrid::firstVisibleColumn() const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (columns_[c]->visible_ && columns_[c]->widthFraction_ > 0)
            return c;
    return 0;
}

Column& DBGrid::Columns(int index) {
    if (index < 0)
        index = 0;
    while (index >= ColumnCount())
        AddColumn(ColumnCount());
    return *columns_[index];
}

Column& DBGrid::AddColumn(int index) {
    index = std::clamp(index, 0, ColumnCount());
    d_->model->beginInsertColumns(QModelIndex(), index, index);
    columns_.insert(columns_.begin() + index, std::unique_ptr<Column>(new Column(this, index)));
    for (int i = 0; i < ColumnCount(); ++i)
        columns_[i]->index_ = i;
    d_->model->endInsertColumns();
    applyColumnWidths();
    return *columns_[index];
}

void DBGrid::setColumnCount(int count) {
    while (ColumnCount() < count)
        AddColumn(ColumnCount());
}

void DBGrid::setCaption(const QString& caption) {
    d_->caption->setText(caption);
    d_->caption->setVisible(!caption.isEmpty());
}

QString DBGrid::Caption() const {
    return d_->caption->text();
}

void DBGrid::setAllowAddNew(bool on) {
    if (on == allowAddNew_)
        return;
    d_->model->beginResetModel();
    allowAddNew_ = on;
    d_->extraRow = on && data_ && data_->isOpen() && data_->isDirty(data_->recordCount());
    d_->model->endResetModel();
}

void DBGrid::setRecordSelectors(bool on) {
    d_->view->verticalHeader()->setVisible(on);
}

int DBGrid::rowCount() const {
    if (!data_ || !data_->isOpen())
        return 0;
    return data_->recordCount() + (allowAddNew_ ? 1 + (d_->extraRow ? 1 : 0) : 0);
}

void DBGrid::showExtraRow(bool show) {
    show = show && allowAddNew_;
    if (show == d_->extraRow)
        return;
    const int at = data_->recordCount() + 1;
    if (show) {
        d_->model->beginInsertRows(QModelIndex(), at, at);
        d_->extraRow = true;
        d_->model->endInsertRows();
    } else {
        d_->model->beginRemoveRows(QModelIndex(), at, at);
        d_->extraRow = false;
        d_->model->endRemoveRows();
    }
}

int DBGrid::Row() const {
    const QModelIndex cur = d_->view->currentIndex();
    return cur.isValid() ? cur.row() : (data_ ? data_->currentRow() : 0);
}

int DBGrid::Col() const {
    const QModelIndex cur = d_->view->currentIndex();
    return cur.isValid() ? cur.column() : 0;
}

int DBGrid::FirstRow() const {
    if (rowCount() == 0)
        return -1;
    const int row = d_->view->rowAt(0);
    return row < 0 ? 0 : row;
}

namespace {

db::DbError outsideGrid() {
    return db::DbError(QStringLiteral("Cellule hors de la grille."));
}

} // namespace

bool DBGrid::hasCell(int row, int col) const {
    return row >= 0 && row < rowCount() && col >= 0 && col < ColumnCount();
}

bool DBGrid::setCurrentCell(int row, int col) {
    if (!hasCell(row, col))
        throw outsideGrid();
    if (d_->ending) {
        d_->deferredMove = true;
        d_->deferredRow = row;
        d_->deferredCol = col;
        return true;
    }
    if (!commitEdit())
        return false;
    DataControl* source = data_;
    const QModelIndex from = d_->view->currentIndex();
    if (source && from.isValid() && from.row() != row && source->isDirty(from.row()))
        source->writeRow(from.row());
    if (row >= rowCount())
        throw outsideGrid();
    const QModelIndex target = d_->model->index(row, col);
    d_->moving = true;
    d_->selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    d_->moving = false;
    d_->view->scrollTo(target);
    return true;
}

bool DBGrid::commitEdit() {
    if (d_->ending)
        return true;
    QWidget* editor = d_->editor;
    if (!editor)
        return true;
    d_->lastEditRefused = false;
    d_->view->commitAndClose(editor);
    return !d_->lastEditRefused;
}

bool DBGrid::moveOnItsOwn(int row, int col) {
    if (!hasCell(row, col))
        return false; // the rows changed since the move was asked for: nowhere to go
    try {
        return setCurrentCell(row, col);
    } catch (const db::DbError& e) {
        // The cell stays where it is, with the row's changes; the window says why.
        if (onWriteError)
            onWriteError(GridWrite::Row, e);
        return false;
    }
}

bool DBGrid::writePending() {
    if (!commitEdit())
        return false;
    if (data_)
        data_->writePending();
    return true;
}

void DBGrid::applyColumnWidths() {
    // The cells' width: the view's, less its record selectors and its vertical bar while it
    // shows. Taken so, columns whose fractions add up to no more than one never need the
    // horizontal bar; the viewport's own width is known only once the view is laid out.
    QTableView* view = d_->view;
    const int total = view->viewport()->width();
    d_->applyingWidths = true;
    for (int i = 0; i < ColumnCount(); ++i) {
        const Column& c = *columns_[i];
        const int w = static_cast<int>(c.widthFraction_ * std::max(0, total));
        const bool hidden = !c.visible_ || w <= 0;
        view->setColumnHidden(i, hidden);
        if (!hidden)
            view->setColumnWidth(i, w);
    }
    d_->applyingWidths = false;
    d_->userSizedColumns = false;
}

void DBGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

} // namespace ovane::grid
