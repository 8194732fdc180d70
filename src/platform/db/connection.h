#pragma once

// Internal to the database stand-in: the SQLite connection, statements and value conversions.

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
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
    QSet<QString> textFields;          // case-folded names of the fields that hold texts

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Finalizes the kept statements, then closes the file.
    ~Connection();
    // Re-reads the names of the tables and fields (and forgets the translations made with
    // the old names).
    void loadSchemaNames();
    // The spelling of a table or field name in the file, or an empty text.
    QString canonicalName(const QString& name) const;
    QString canonicalTable(const QString& name) const;
    // True when every table's field of this name holds texts: the fields compared and
    // sorted by the engine's text collation.
    bool isTextField(const QString& name) const;
    // What follows a field that is compared or sorted: collateText() for a text field.
    QString collationFor(const QString& field) const;
    JetTranslator translator() const;
    // The translation of a Jet text with this file's names; kept per text, since it depends
    // on nothing else. Throws DbError as JetTranslator::translate does (errors are not kept).
    TranslatedSql translate(const QString& jetSql) const;
    // The connection's last error, with the user's message for its code; fail() throws it.
    DbError lastError() const;
    [[noreturn]] void fail() const;
    void exec(const char* sql) const;
    // Runs sql and ignores its failure: for the rollbacks that follow a failure.
    void execQuietly(const char* sql) const noexcept;
    // Runs a commit (COMMIT or RELEASE). When the engine refuses it, runs `undo` before
    // throwing the refusal: a refused commit would leave its transaction open, holding the
    // write lock, and every later change would go into it.
    void commitOrUndo(const char* commit, const char* undo) const;

    // Waiting on a lock held by another program: the busy handler sleeps in short steps up
    // to the busy timeout and tells the wait notifier when the wait begins; waitOver(), run
    // after every call into the engine that may wait, tells it when the wait has ended.
    void installBusyHandler();
    void waitOver() const noexcept;
    mutable bool waiting = false;
    mutable QElapsedTimer waitClock;

    // Prepared statements kept for reuse, by SQLite text. A kept statement is lent to one
    // Statement at a time and given back reset, its bindings cleared.
    struct KeptStatement {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
        quint64 lastUse = 0;
    };
    static constexpr int kMaxKeptStatements = 64;
    static constexpr int kMaxTranslations = 256;
    mutable QHash<QString, KeptStatement> kept;
    mutable quint64 useClock = 0;
    mutable QCache<QString, TranslatedSql> translations{kMaxTranslations};

    // A statement for sql: a kept one when it is free (prepared on first use), else a new one
    // that the caller finalizes (*owned is then true). Throws DbError when sql does not prepare.
    sqlite3_stmt* lend(const QString& sql, bool* owned) const;
    // Gives back a statement from lend(): reset and cleared when kept, finalized when owned.
    void giveBack(const QString& sql, sqlite3_stmt* stmt, bool owned) const noexcept;
    void finalizeKept() noexcept;
};

// A prepared statement for one use; the connection keeps the compiled statement for the next
// use of the same text.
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
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool owned_ = false;
};

// The value as stored for a column of the given declared type (null, qlonglong, double or
// QString); throws DbError when it cannot be converted. fieldName is for the message.
QVariant toStored(const QVariant& value, const QString& declaredType, const QString& fieldName);
// The declared type that stands for a parameter's type.
QString declaredTypeOf(JetType type);
// A column of the current row as the program sees it (dates as QDate/QDateTime).
QVariant readColumn(sqlite3_stmt* stmt, int column, const QString& declaredType);
// A stored integer as the program sees it: an int when it fits one.
QVariant shownInteger(qlonglong value);
// A stored date text ("2000-01-31", or with a time "2000-01-31 08:30:00") as a QDate or a
// QDateTime; a text that reads as neither stays the text.
QVariant shownDate(const QString& text);

bool isDateType(const QString& declaredType);
// True when a column of this declared type holds texts (not dates).
bool isTextType(const QString& declaredType);

// How long a call waits for a lock (milliseconds), and who is told of the wait.
int& busyTimeoutSetting();
std::function<void(bool waiting)>& busyWaitNotifier();

// Adds the text collation (kTextCollation) that the translated statements use; every
// connection needs it.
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
