#pragma once

// Internal to the database stand-in: the SQLite connection, statements and value conversions.

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace ovane::db {

// One SQLite connection and what it knows of the file's schema.
struct Connection {
    sqlite3* db = nullptr;
    QString path;
    quint64 device = 0, inode = 0;     // the file opened, to notice when it was replaced
    QStringList tables;                // as the file spells them
    QHash<QString, QString> canonical; // case-folded name of a table or field -> its spelling

    ~Connection();
    // Re-reads the names of the tables and fields.
    void loadSchemaNames();
    // The spelling of a table or field name in the file, or an empty text.
    QString canonicalName(const QString& name) const;
    QString canonicalTable(const QString& name) const;
    JetTranslator translator() const;
    // Throws the connection's last error.
    [[noreturn]] void fail() const;
    void exec(const char* sql) const;
};

// A prepared statement, finalized with its owner.
class Statement {
public:
    Statement(const Connection& conn, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // Binds a stored value (null, integer, real, text, bytes) at a 1-based index.
    void bind(int index, const QVariant& stored);
    // Steps once; true while a row is available.
    bool step();
    // Steps to the end.
    void run();

private:
    const Connection& conn_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The value as stored for a column of the given declared type (null, qlonglong, double or
// QString); throws DbError when it cannot be converted. fieldName is for the message.
QVariant toStored(const QVariant& value, const QString& declaredType, const QString& fieldName);
// The declared type that stands for a parameter's type.
QString declaredTypeOf(JetType type);
// A column of the current row as the program sees it (dates as QDate/QDateTime).
QVariant readColumn(sqlite3_stmt* stmt, int column, const QString& declaredType);

bool isDateType(const QString& declaredType);

// Adds the collation FRENCH_CI that the schema's text fields use; every connection needs it.
void registerCollations(sqlite3* db);

} // namespace ovane::db

namespace ovane::db {

// What a record set reads: a table (table record sets and bare table names) or a translated
// query with the stored values of its parameters.
struct RecordsetSource {
    QString table;
    TranslatedSql query;
    std::vector<QVariant> parameters;
};

std::unique_ptr<Recordset> makeRecordset(std::shared_ptr<Database> db, RecordsetSource source,
                                         RecordsetType type, int options);

} // namespace ovane::db
