#include "records/statement/statement_columns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace ovane {

namespace {

// True when `text` holds the word AS at `at`, between blanks or before a bracket.
bool aliasWordAt(const QString& text, qsizetype at) {
    if (at == 0 || !text[at - 1].isSpace() || at + 2 >= text.size())
        return false;
    if (text.mid(at, 2).compare(QStringLiteral("AS"), Qt::CaseInsensitive) != 0)
        return false;
    const QChar next = text[at + 2];
    return next.isSpace() || next == u'[';
}

} // namespace

QString statementField(const StatementColumn& column) {
    const QString source = QString::fromUtf8(column.source).trimmed();
    // The name is what follows the alias word, or else the last dot, outside brackets.
    qsizetype start = 0;
    bool inBrackets = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'[') {
            inBrackets = true;
        } else if (c == u']') {
            inBrackets = false;
        } else if (!inBrackets && c == u'.') {
            start = i + 1;
        } else if (!inBrackets && aliasWordAt(source, i)) {
            start = i + 2;
            ++i;
        }
    }
    QString name = source.mid(start).trimmed();
    if (name.size() >= 2 && name.front() == u'[' && name.back() == u']')
        name = name.mid(1, name.size() - 2);
    return name;
}

int statementColumn(const QString& field, StatementColumns columns) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (statementField(columns[i]).compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString statementSelectList(StatementColumns columns) {
    QStringList sources;
    for (const StatementColumn& c : columns)
        sources << QString::fromUtf8(c.source);
    return sources.join(QStringLiteral(", "));
}

void applyStatementColumns(grid::DBGrid& grid, StatementColumns columns) {
    // The record set may not hold its columns yet (a database that could not be read).
    if (grid.ColumnCount() < static_cast<int>(columns.size()))
        return;
    // The grid shares out its width less the record selectors; the cells have less room: the
    // table's frame, and a vertical scroll bar once the marks run past the bottom. (The table
    // is as wide as the grid; its own layout may not have caught up with a resize yet.)
    QTableView* view = grid.view();
    const QHeaderView* selectors = view->verticalHeader();
    const int shared = grid.width() - (selectors->isVisible() ? selectors->width() : 0);
    const int scrollBar =
        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    const int room = shared - 2 * view->frameWidth() - scrollBar;
    // A narrow window narrows every column in proportion, below the header's usual least width.
    view->horizontalHeader()->setMinimumSectionSize(1);
    double shownWidth = 0;
    for (const StatementColumn& c : columns)
        if (c.shown)
            shownWidth += c.width;
    double scale = 1;
    if (shared > 0 && shownWidth * shared > room)
        scale = std::max(0, room) / (shownWidth * shared);

    for (size_t i = 0; i < columns.size(); ++i) {
        const StatementColumn& column = columns[i];
        grid::Column& c = grid.Columns(static_cast<int>(i));
        c.setWidthFraction(column.width * scale);
        c.setLocked(!column.editable);
        c.setVisible(column.shown);
        c.setAlignment(column.alignment);
    }
    grid.applyColumnWidths();
}

} // namespace ovane
