#pragma once

// A small stand-in for the Jet/DAO database engine, over SQLite.
//
//   auto db = ovane::db::Database::open(path);          // shared, one connection per file
//   auto q = db->createQueryDef("PARAMETERS P Short; SELECT ... WHERE x=[P];");
//   q.setParameter("p", 3);
//   auto rs = q.openRecordset();
//   for (; !rs->eof(); rs->moveNext()) use(rs->field("Nom"));
//
// Every failure of the engine throws DbError; nothing here asserts or crashes.
// Values: Null is a null QVariant (distinct from the empty text); texts are QString;
// integers int (qlonglong beyond 32 bits); marks double; columns declared as dates come
// back as QDate (QDateTime when a time of day is stored); truth values are -1 / 0.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace ovane::db {

class Recordset;
class QueryDef;
struct Connection;

// An engine failure: the message for the user (French, naming the file and what to do; see
// engine_messages.h), the engine's result code (0 for a misuse detected by this layer) and
// its raw text.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int code = 0, const QString& engineMessage = {});
    QString message() const { return message_; }
    // The raw text SQLite gave, when the failure came from it.
    QString engineMessage() const { return engineMessage_; }
    int code() const { return code_; }

private:
    QString message_;
    QString engineMessage_;
    int code_;
};

// What a failure says to the user: a DbError's message as it is, or the text of any other
// exception.
QString userMessage(const std::exception& e);

// Kinds of record set, as DAO names them.
enum class RecordsetType {
    Table,    // a whole table in the order of its current index; setIndex/seek allowed
    Dynaset,  // an updatable set over a table or a query (joins included)
    Snapshot, // a read-only copy
};

// Options of openRecordset (DAO's values).
enum RecordsetOption : int {
    ReadOnly = 4,      // refuse every change
    Inconsistent = 16, // every field of a join may be written (always the case here)
};

// A bookmark names one row of one record set until it is re-queried.
using Bookmark = qint64;

// Where a column of a record set comes from.
struct ColumnInfo {
    QString name;         // the result column's name ("Nom", "Note", "MoyenneDenote")
    QString baseTable;    // the table it is read from; empty for an expression
    QString baseColumn;   // the table's column; empty for an expression
    QString declaredType; // the column's declared type in the schema ("DATETIME", ...)
    bool updatable = false;
};

// One open database file. Shared: open() hands out the same object for the same file as long
// as someone holds it.
class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing database file (WAL, busy timeout, shared). Throws DbError with a
    // French reason when the file is missing (it is never created here), empty (it is left
    // as it is), read-only, not a database, or locked.
    static std::shared_ptr<Database> open(const QString& path);
    // Checks a database file before it is opened, and changes nothing of it: no byte written,
    // no journal mode set, no side file made, changed or removed, its mode kept. Every page is
    // read (the engine's quick check), as a normal opening would find it: writes still pending
    // in a side file (a program that ended mid-work) are brought in on a private copy. Returns
    // the names of its tables as the file spells them. Throws DbError, with the messages of
    // open(), when the file is missing, empty, unreadable, not a database or damaged.
    static QStringList checkFile(const QString& path);
    // Creates a new database file from a schema script and opens it. Refuses to overwrite
    // an existing file.
    static std::shared_ptr<Database> create(const QString& path, const QString& schemaSql);
    // How long an operation waits for a lock held by another program (default 3000 ms).
    static void setBusyTimeout(int milliseconds);
    // Called with true when an operation begins to wait for a lock held by another program,
    // and with false when that wait is over (the lock came free or the time ran out).
    static void setBusyWaitNotifier(std::function<void(bool waiting)> notifier);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The canonical path of the file.
    QString path() const;

    // Files made by earlier versions declare the engine's text collation on their text
    // fields, which other SQLite programs do not know; opening one rebuilds it in SQLite's
    // own terms, once, in one transaction. upgraded(): this opening did it. upgradeError():
    // why it could not; the file is then left as it was, still fit for the engine, and the
    // next opening tries again.
    bool upgraded() const { return upgraded_; }
    QString upgradeError() const { return upgradeError_; }

    // A temporary query definition over a text in the Jet dialect.
    QueryDef createQueryDef(const QString& jetSql);
    // Opens a table by name ("professeurs", "BILAN TRIMESTRIEL") or a query in the Jet dialect.
    std::unique_ptr<Recordset> openRecordset(const QString& tableOrJetSql,
                                             RecordsetType type = RecordsetType::Dynaset,
                                             int options = 0);
    // Runs an action query (DELETE, INSERT, UPDATE) without parameters.
    void execute(const QString& jetSql);
    // Rows changed by the last execute().
    int recordsAffected() const;

    // Transactions, for many changes at once (the engine otherwise commits each change).
    // A commit the engine refuses rolls back before it throws; rollback() does nothing
    // outside a transaction. Prefer the Transaction guard below.
    void beginTransaction();
    void commit();
    void rollback();

    // The tables of the file, and the fields of one table in its own order.
    QStringList tableNames() const;
    QStringList fieldNames(const QString& table) const;

    // The table name as the file spells it, matched without regard to case; empty if none.
    QString canonicalTableName(const QString& name) const;

    // For the implementation: the raw connection.
    sqlite3* handle() const;
    Connection& connection() const { return *conn_; }

private:
    explicit Database(std::unique_ptr<Connection> conn);
    static std::shared_ptr<Database> openByCanonicalPath(const QString& path);
    void upgradeEarlierForm();
    std::unique_ptr<Connection> conn_;
    int recordsAffected_ = 0;
    bool upgraded_ = false;
    QString upgradeError_;
};

// Changes made all or nothing. Begun on a connection outside any transaction, the guard
// starts one (taking the write lock at once) and commit() commits it; begun inside one, it is
// a savepoint of it. A commit the engine refuses, or a guard left without its commit (an
// exception), rolls its changes back: the connection always returns to the state it had.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError, after rolling back, when the engine refuses.
    void commit();
    void rollback() noexcept;

private:
    Connection& conn_;
    bool outermost_ = false;
    bool open_ = false;
};

// A temporary query definition: its PARAMETERS are set by name (without regard to case),
// then it is opened as a record set or executed.
class QueryDef {
public:
    QueryDef(std::shared_ptr<Database> db, const QString& jetSql);
    ~QueryDef();
    QueryDef(QueryDef&&) noexcept;
    QueryDef& operator=(QueryDef&&) noexcept;

    // Sets a declared parameter; "ID" sets Id. An undeclared name throws DbError.
    void setParameter(const QString& name, const QVariant& value);
    int parameterCount() const;
    QString parameterName(int index) const;

    // Runs the query and fetches its rows.
    std::unique_ptr<Recordset> openRecordset(RecordsetType type = RecordsetType::Dynaset,
                                             int options = 0);
    // Runs an action query.
    void execute();
    int recordsAffected() const;
    // Ends the query definition; any later use throws DbError.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A record set: rows fetched whole when opened, a current row, an edit buffer.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Fields of the current row (or of the edit buffer during addNew/edit), by name without
    // regard to case ("prénom" finds "Prénom", "EXAMENS.date" finds "date") or by index.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    int fieldCount() const;
    QString fieldName(int index) const;
    // Index of a field by name, -1 when there is none.
    int fieldIndex(const QString& name) const;
    // Sets a field of the edit buffer (after addNew() or edit()).
    void setField(const QString& name, const QVariant& value);
    void setField(int index, const QVariant& value);

    // Navigation. Moving past the last row sets eof(), before the first bof().
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    // 0-based position of the current row; -1 when there is none.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    // The row added or changed last through this record set (0 when none yet).
    Bookmark lastModified() const;

    // Changes. addNew/edit open the buffer, update writes it, cancelUpdate drops it; a move
    // drops it too. Over a join each changed field is written to its own table. After
    // addNew+update the current row is the one before addNew; the new row is at the end and
    // lastModified() names it. A failed update keeps the buffer open.
    // deleteCurrent leaves no current row until the next move (moveNext shows the row that
    // followed); over a join it deletes the row of the first table of the FROM clause.
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    bool editing() const;   // an edit buffer is open
    bool addingNew() const; // the buffer is a new row
    void deleteCurrent();
    // Runs the query again; the first row becomes current.
    void requery();

    // Table record sets: chooses an index by name ("PrimaryKey" is the table's key) and finds
    // the first row whose indexed value compares with op ("=", "<", "<=", ">", ">="; "<" and
    // "<=" search from the end). Texts compare without regard to case. With no match,
    // noMatch() is true and there is no current row (eof()).
    void setIndex(const QString& indexName);
    QString index() const;
    void seek(const QString& op, const QVariant& value);
    bool noMatch() const;

    // Column metadata, for a bound grid.
    const std::vector<ColumnInfo>& columns() const;
    bool updatable() const;
    RecordsetType type() const;

    // Closes the record set; later use throws DbError.
    void close();

    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d_;
};

} // namespace ovane::db
