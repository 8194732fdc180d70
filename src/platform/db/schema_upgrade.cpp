#include "platform/db/schema_upgrade.h"

#include "platform/db/connection.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace ovane::db {

namespace {

// One entry of sqlite_schema that SQL made (automatic indexes have none).
struct SchemaObject {
    QString type, name, table, sql;
};

std::vector<SchemaObject> schemaObjects(const Connection& conn) {
    std::vector<SchemaObject> objects;
    Statement st(conn, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                      "WHERE sql IS NOT NULL ORDER BY rowid"));
    auto text = [&](int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column)));
    };
    while (st.step())
        objects.push_back({text(0), text(1), text(2), text(3)});
    return objects;
}

// The clause naming the engine's text collation, in any of the ways SQL may quote it.
const QRegularExpression& collationClause() {
    static const QRegularExpression clause = [] {
        const QString n = QRegularExpression::escape(QLatin1String(kTextCollation));
        return QRegularExpression(
            QStringLiteral(R"(\s+COLLATE\s+(?:"%1"|'%1'|\[%1\]|`%1`|%1\b))").arg(n),
            QRegularExpression::CaseInsensitiveOption);
    }();
    return clause;
}

bool namesTextCollation(const QString& sql) {
    return sql.contains(collationClause());
}

QString withoutTextCollation(QString sql) {
    return sql.remove(collationClause());
}

QString quoted(const QString& name) {
    char* q = sqlite3_mprintf("\"%w\"", name.toUtf8().constData());
    const QString result = QString::fromUtf8(q);
    sqlite3_free(q);
    return result;
}

// Runs `sql`; a failure tells what it was making (`what`).
void run(const Connection& conn, const QString& sql, const QString& what) {
    try {
        conn.exec(sql.toUtf8().constData());
    } catch (const DbError& e) {
        const QString reason = e.engineMessage().isEmpty() ? e.message() : e.engineMessage();
        throw DbError(QStringLiteral("%1 : %2").arg(what, reason), e.code(), e.engineMessage());
    }
}

// The definition of a table (its CREATE TABLE text) for a table named `name` instead.
QString renamedDefinition(const QString& sql, const QString& name) {
    static const QString part =
        QStringLiteral(R"((?:"(?:[^"]|"")*"|\[[^\]]*\]|`(?:[^`]|``)*`|[^\s(."]+))");
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(%1(?:\s*\.\s*%1)?))")
            .arg(part),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("définition de table illisible : %1").arg(sql));
    return sql.left(m.capturedStart(1)) + quoted(name) + sql.mid(m.capturedEnd(1));
}

// A name that no object of the file has.
QString freeName(const std::vector<SchemaObject>& objects) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("ovane_rebuild_%1").arg(n);
        bool taken = false;
        for (const SchemaObject& o : objects)
            taken = taken || o.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            return name;
    }
}

// The fields of a table, quoted and in their order.
QString fieldList(const Connection& conn, const QString& table) {
    QStringList fields;
    Statement st(conn, QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"));
    st.bind(1, table);
    while (st.step())
        fields << quoted(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))));
    return fields.join(QStringLiteral(", "));
}

// The key sequence of an AUTOINCREMENT table; none when the table has none (yet).
std::optional<qint64> sequenceOf(const Connection& conn, const QString& table) {
    {
        Statement exists(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' "
                                              "AND name = 'sqlite_sequence'"));
        if (!exists.step())
            return std::nullopt;
    }
    Statement st(conn, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
    st.bind(1, table);
    if (!st.step())
        return std::nullopt;
    return sqlite3_column_int64(st.get(), 0);
}

void setSequence(const Connection& conn, const QString& table, qint64 seq) {
    {
        Statement drop(conn, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"));
        drop.bind(1, table);
        drop.run();
    }
    Statement set(conn, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
    set.bind(1, table);
    set.bind(2, seq);
    set.run();
}

// Rebuilds one table and its indexes; its triggers are made again by the caller.
void rebuildTable(const Connection& conn, const SchemaObject& table,
                  const std::vector<SchemaObject>& objects) {
    const QString what = QStringLiteral("la table « %1 »").arg(table.name);
    const QString temporary = freeName(objects);
    const std::optional<qint64> sequence = sequenceOf(conn, table.name);
    static const QRegularExpression withoutRowid(QStringLiteral(R"(\bWITHOUT\s+ROWID\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QString rowid = table.sql.contains(withoutRowid) ? QString() : QStringLiteral("rowid, ");
    const QString fields = fieldList(conn, table.name);

    run(conn, renamedDefinition(withoutTextCollation(table.sql), temporary), what);
    run(conn,
        QStringLiteral("INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4")
            .arg(quoted(temporary), rowid, fields, quoted(table.name)),
        what);
    run(conn, QStringLiteral("DROP TABLE %1").arg(quoted(table.name)), what);
    run(conn,
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temporary), quoted(table.name)),
        what);
    if (sequence)
        setSequence(conn, table.name, *sequence);
    for (const SchemaObject& o : objects) {
        if (o.type == u"index" && o.table == table.name)
            run(conn, withoutTextCollation(o.sql), QStringLiteral("l'index « %1 »").arg(o.name));
    }
}

QString describe(const SchemaObject& o) {
    if (o.type == u"view")
        return QStringLiteral("la vue « %1 »").arg(o.name);
    if (o.type == u"trigger")
        return QStringLiteral("le déclencheur « %1 »").arg(o.name);
    return QStringLiteral("l'index « %1 »").arg(o.name);
}

void rebuild(const Connection& conn, const std::vector<SchemaObject>& objects) {
    // Triggers and views may name any table: dropped first, so that no renaming trips over
    // one that names a table being rebuilt, and made again last.
    for (const SchemaObject& o : objects) {
        if (o.type == u"view" || o.type == u"trigger")
            run(conn, QStringLiteral("DROP %1 IF EXISTS %2").arg(o.type.toUpper(), quoted(o.name)),
                describe(o));
    }
    QStringList rebuilt;
    for (const SchemaObject& o : objects) {
        if (o.type == u"table" && namesTextCollation(o.sql)) {
            rebuildTable(conn, o, objects);
            rebuilt << o.name;
        }
    }
    // An index of a table kept as it was may name the collation too.
    for (const SchemaObject& o : objects) {
        if (o.type == u"index" && !rebuilt.contains(o.table) && namesTextCollation(o.sql)) {
            run(conn, QStringLiteral("DROP INDEX %1").arg(quoted(o.name)), describe(o));
            run(conn, withoutTextCollation(o.sql), describe(o));
        }
    }
    for (const char* type : {"view", "trigger"}) { // a trigger may be on a view
        for (const SchemaObject& o : objects) {
            if (o.type == QLatin1String(type))
                run(conn, withoutTextCollation(o.sql), describe(o));
        }
    }
}

} // namespace

bool rebuildWithoutTextCollation(Connection& conn) {
    const std::vector<SchemaObject> objects = schemaObjects(conn);
    bool needed = false;
    for (const SchemaObject& o : objects)
        needed = needed || namesTextCollation(o.sql);
    if (!needed)
        return false;
    conn.exec("BEGIN IMMEDIATE");
    try {
        rebuild(conn, objects);
    } catch (...) {
        conn.execQuietly("ROLLBACK");
        throw;
    }
    conn.commitOrUndo("COMMIT", "ROLLBACK");
    return true;
}

} // namespace ovane::db
