#include "records/statement/statement_columns.h"

#include <QStringList>

namespace ovane {

QString statementField(const StatementColumn& column) {
    const QString source = QString::fromUtf8(column.source);
    return source.mid(source.indexOf(u'.') + 1);
}

int statementColumn(const QString& field) {
    for (int i = 0; i < kStatementColumnCount; ++i)
        if (statementField(kStatementColumns[i]) == field)
            return i;
    return -1;
}

QString statementSelectList() {
    QStringList sources;
    for (const StatementColumn& c : kStatementColumns)
        sources << QString::fromUtf8(c.source);
    return sources.join(QStringLiteral(", "));
}

} // namespace ovane
