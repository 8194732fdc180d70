#include "records/statement/statement_columns.h"

#include <QStringList>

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
    // The grid shares out the width its cells have; shown columns whose fractions add up to
    // more than that share narrow in proportion.
    double shownWidth = 0;
    for (const StatementColumn& c : columns)
        if (c.shown)
            shownWidth += c.width;
    const double scale = shownWidth > 1 ? 1 / shownWidth : 1;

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
