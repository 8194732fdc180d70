/*
 * Wraps an SQLite connection for the rest of the program. It registers a French, case-insensitive
 * collation for texts, and installs a busy handler that retries until a settable timeout and tells
 * an optional notifier when a wait starts and when it ends. Prepared statements are lent to
 * Statement objects from a bounded cache and given back when those objects are destroyed.
 * loadSchemaNames records the table names, the case-folded spellings of names and the text
 * columns, which feed the Jet SQL translator whose results are cached. Values are converted by
 * declared type on the way in (toStored) and by storage class on the way out (readColumn); engine
 * failures throw a DbError built from the engine's last error.
 */
#include "platform/db/connection.h"

#include "platform/db/engine_messages.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ovane::db {

namespace {

// Texts compare as the file's original engine compared them: in French order, without regard
// to case ("géographie" = "GÉOGRAPHIE", "ÉMILE" between "DUPONT" and "FABRE"), accents counted.
int compareFrench(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // The same text is equal under any collation; most comparisons are lookups of one value.
    if (lengthA == lengthB &&
        (lengthA == 0 || std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0))
        return 0;
    // Built once, on the first comparison that is not a byte-for-byte match; a function-local
    // static is initialised only once, even when several threads compare at the same time.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // SQLite passes UTF-8 bytes with byte lengths and no terminating null, so the lengths must be
    // given; the sign of QCollator::compare is the negative, zero or positive result the collation
    // callback must return.
    return collator.compare(QString::fromUtf8(static_cast<const char*>(a), lengthA),
                            QString::fromUtf8(static_cast<const char*>(b), lengthB));
}

} // namespace

// Returned by reference so callers can change it; waitForLock reads it at every retry, so a change
// also applies to a wait already in progress.
int& busyTimeoutSetting() {
    static int milliseconds = 3000;
    return milliseconds;
}

// Receives true when a connection starts waiting for a lock and false when that wait ends; while
// it is empty, nobody is told.
std::function<void(bool waiting)>& busyWaitNotifier() {
    static std::function<void(bool)> notifier;
    return notifier;
}

namespace {

// SQLite calls this while a lock is held elsewhere, with `attempt` counting the calls for the same
// lock; returning 1 asks it to retry. For example, with a 3000 ms timeout and 2995 ms already
// elapsed, `left` is 5: it sleeps 5 ms and returns 1, and the next call finds `left` at 0 or
// below. waitClock and waiting are changed through a const pointer, so they are mutable members.
int waitForLock(void* connection, int attempt) {
    const auto* conn = static_cast<const Connection*>(connection);
    // Each new lock wait restarts the clock; the waiting flag keeps the notifier from hearing true
    // twice before it hears false.
    if (attempt == 0) {
        conn->waitClock.start();
        if (!conn->waiting) {
            conn->waiting = true;
            if (busyWaitNotifier())
                busyWaitNotifier()(true);
        }
    }
    const qint64 left = busyTimeoutSetting() - conn->waitClock.elapsed();
    if (left <= 0)
        return 0; // the engine gives up with SQLITE_BUSY
    // Sleeping at most 10 ms at a time keeps each retry close to the lock's release, and the min
    // keeps the last sleep from running past the timeout.
    sqlite3_sleep(static_cast<int>(std::min<qint64>(left, 10)));
    return 1;
}

} // namespace

// The handler's context is this object's address, so the Connection must not move while `db` is
// open.
void Connection::installBusyHandler() {
    sqlite3_busy_handler(db, waitForLock, this);
}

// Called after each prepare, step or exec; it notifies only when a wait was flagged, so an
// uncontended call costs just a flag test.
void Connection::waitOver() const noexcept {
    if (!waiting)
        return;
    waiting = false;
    if (busyWaitNotifier())
        busyWaitNotifier()(false);
}

// Must run on each new handle before any query names kTextCollation; no user data is passed to
// compareFrench.
void registerCollations(sqlite3* db) {
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, compareFrench);
}

// The kept statements are finalized first, since sqlite3_close_v2 would otherwise keep the handle
// alive until they were.
Connection::~Connection() {
    finalizeKept();
    if (db)
        sqlite3_close_v2(db);
}

// Leaves the cache empty, so a later lend prepares every text again.
void Connection::finalizeKept() noexcept {
    for (auto it = kept.begin(); it != kept.end(); ++it)
        sqlite3_finalize(it->stmt); // a statement still lent cannot outlive its connection
    kept.clear();
}

// A free cached statement for the same text is marked lent, and its use tick is renewed. Otherwise
// a new statement is prepared. It is cached only when the text was not cached already and there is
// room; in any other case it is returned with `*owned` set, and giveBack finalizes it. A second,
// nested use of a text that is already lent therefore gets a statement of its own.
sqlite3_stmt* Connection::lend(const QString& sql, bool* owned) const {
    *owned = false;
    const auto found = kept.find(sql);
    if (found != kept.end() && !found->lent) {
        found->lent = true;
        found->lastUse = ++useClock;
        return found->stmt;
    }
    // Make room before preparing: the least recently used free statement goes.
    const bool keep = found == kept.end();
    // When the cache is full and every statement in it is lent, nothing is evicted, `persistent`
    // below is false, and the new statement is returned owned.
    if (keep && kept.size() >= kMaxKeptStatements) {
        auto oldest = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (!it->lent && (oldest == kept.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        if (oldest != kept.end()) {
            sqlite3_finalize(oldest->stmt);
            kept.erase(oldest);
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells the engine that the statement will be kept and reused.
    const bool persistent = keep && kept.size() < kMaxKeptStatements;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    waitOver();
    // Finalizing a null statement does nothing; fail throws, so no failed statement reaches the
    // caller.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
    }
    if (!persistent || !stmt) { // the same text in use already (or no room, or no statement)
        *owned = true;
        return stmt;
    }
    // Stored as lent, with a fresh tick, so an eviction cannot take it while the caller holds it.
    kept.insert(sql, KeptStatement{stmt, true, ++useClock});
    return stmt;
}

// An owned statement is destroyed. A kept one is reset and unbound, so that the next borrower
// starts before the first row, with every parameter NULL.
void Connection::giveBack(const QString& sql, sqlite3_stmt* stmt, bool owned) const noexcept {
    if (owned) {
        sqlite3_finalize(stmt);
        return;
    }
    const auto it = kept.find(sql);
    if (it == kept.end() || it->stmt != stmt) { // not ours any more: cannot happen, be safe
        sqlite3_finalize(stmt);
        return;
    }
    // Reset ends any read the statement had open; it returns the last step's error, which was
    // reported already.
    sqlite3_reset(stmt);
    // Without this, a parameter bound by an earlier borrower would keep its value for the next one
    // that leaves it unbound.
    sqlite3_clear_bindings(stmt);
    it->lent = false;
}

// Each Jet text is translated once per schema load, and later calls return a copy of the cached
// result. loadSchemaNames clears the cache, because translations depend on the canonical names and
// the text fields.
TranslatedSql Connection::translate(const QString& jetSql) const {
    if (const TranslatedSql* done = translations.object(jetSql))
        return *done;
    TranslatedSql result = translator().translate(jetSql);
    translations.insert(jetSql, new TranslatedSql(result));
    return result;
}

// Uses the extended code, which distinguishes more causes than the primary one, and adds the file
// path to the message.
DbError Connection::lastError() const {
    const int code = sqlite3_extended_errcode(db);
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    return DbError(engineFailureMessage(code, path, engine), code, engine);
}

// Never returns; Statement::step relies on this after its last test.
void Connection::fail() const {
    throw lastError();
}

// sqlite3_exec runs every statement in `sql` in turn, stopping at the first error.
void Connection::exec(const char* sql) const {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    waitOver();
    if (rc != SQLITE_OK)
        fail();
}

// Ignores the engine's result; commitOrUndo uses it so that a failed undo cannot hide the refusal
// of the commit.
void Connection::execQuietly(const char* sql) const noexcept {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    waitOver();
}

// Runs `commit`; if the engine refuses it, runs `undo` regardless of its outcome and throws the
// commit's error.
void Connection::commitOrUndo(const char* commit, const char* undo) const {
    const int rc = sqlite3_exec(db, commit, nullptr, nullptr, nullptr);
    waitOver();
    if (rc == SQLITE_OK)
        return;
    const DbError refusal = lastError(); // before the undo replaces it
    execQuietly(undo);
    throw refusal;
}

// Must run again after any schema change. Tables come in sqlite_master rowid order. `canonical`
// maps case-folded table and column names to their stored spelling; for a column name found in
// several tables, the last spelling read wins. For example, "Nom" TEXT in one table and "NOM"
// INTEGER in another puts "nom" in both sets, and the subtraction below removes it from the text
// fields.
void Connection::loadSchemaNames() {
    tables.clear();
    canonical.clear();
    textFields.clear();
    translations.clear();
    QSet<QString> otherFields;
    {
        // sqlite_master also lists indexes, views and triggers; only tables are kept, and the
        // engine's own sqlite_ tables are left out. The scope gives the statement back before the
        // column queries start.
        Statement st(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
        while (st.step())
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    for (const QString& table : tables) {
        canonical.insert(table.toCaseFolded(), table);
        // The text is the same on every pass, so the statement given back at the end of one pass
        // is lent again on the next, without being prepared again.
        Statement st(*this, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
        st.bind(1, table);
        while (st.step()) {
            const QString col =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
            const QString type =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
            canonical.insert(col.toCaseFolded(), col);
            (isTextType(type) ? textFields : otherFields).insert(col.toCaseFolded());
        }
    }
    // A name that is a text in one table and a number or a date in another is left to
    // SQLite's own comparison.
    textFields.subtract(otherFields);
}

// Names are compared case-folded, as loadSchemaNames stored them.
bool Connection::isTextField(const QString& name) const {
    return textFields.contains(name.toCaseFolded());
}

// An empty result means no collation is added, so SQLite's own comparison applies.
QString Connection::collationFor(const QString& field) const {
    return isTextField(field) ? collateText() : QString();
}

QString Connection::canonicalName(const QString& name) const {
    return canonical.value(name.toCaseFolded());
}

// A linear, case-insensitive scan; an empty string means there is no such table.
QString Connection::canonicalTable(const QString& name) const {
    for (const QString& t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

// The lambdas capture `this`, so the translator must not outlive the connection.
JetTranslator Connection::translator() const {
    return JetTranslator([this](const QString& name) { return canonicalName(name); },
                         [this](const QString& field) { return isTextField(field); });
}

// If lend throws, the destructor does not run; lend has already finalized the failed statement, so
// there is nothing to give back.
Statement::Statement(const Connection& conn, const QString& sql) : conn_(conn), sql_(sql) {
    stmt_ = conn.lend(sql_, &owned_);
}

Statement::~Statement() {
    conn_.giveBack(sql_, stmt_, owned_);
}

// An index past the statement's parameter count is ignored; for example, binding 2 on a text that
// uses only ?1 does nothing. A null or invalid variant binds NULL, and types with no case of their
// own are bound as their text.
void Statement::bind(int index, const QVariant& stored) {
    if (index > sqlite3_bind_parameter_count(stmt_))
        return; // a declared parameter the statement does not use
    int rc = SQLITE_OK;
    if (!stored.isValid() || stored.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (stored.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, index, stored.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, stored.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = stored.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, because `b` is destroyed when the
            // case ends.
            rc = sqlite3_bind_blob(stmt_, index, b.constData(), static_cast<int>(b.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A null QString is the empty text: only a null QVariant is Null.
            const QByteArray s = stored.toString().toUtf8();
            // Passing a null pointer to sqlite3_bind_text would bind NULL, so an empty text is
            // given a real empty string.
            rc = sqlite3_bind_text(stmt_, index, s.isNull() ? "" : s.constData(),
                                   static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        conn_.fail();
}

// Returns true for each row and false once the statement is done; any other code throws through
// fail.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    conn_.waitOver();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    conn_.fail();
}

// Steps to the end, discarding any rows; this suits statements that only change data.
void Statement::run() {
    while (step()) {
    }
}

// --- values ---

namespace {

enum class Kind { Text, Integer, Small, Byte, Bit, Real, Date };

// The order of the tests matters: "SMALLINT" and "TINYINT" are caught before the generic INT test,
// and DATE or TIME before anything else. An empty or unknown type is Text; for example,
// "VARCHAR(50)" is Text and "TIMESTAMP" is Date.
Kind kindOf(const QString& declaredType) {
    const QString t = declaredType.toUpper();
    if (t.isEmpty())
        return Kind::Text;
    if (isDateType(t))
        return Kind::Date;
    if (t.startsWith(u"BIT") || t.startsWith(u"BOOL") || t.startsWith(u"YESNO"))
        return Kind::Bit;
    if (t.startsWith(u"SMALLINT"))
        return Kind::Small;
    if (t.startsWith(u"TINYINT") || t.startsWith(u"BYTE"))
        return Kind::Byte;
    if (t.contains(u"INT"))
        return Kind::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return Kind::Text;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB") ||
        t.contains(u"SINGLE") || t.contains(u"CURRENCY"))
        return Kind::Real;
    return Kind::Text;
}

// The message is in French, like the program's other user-facing texts.
DbError conversionError(const QVariant& value, const QString& fieldName, const QString& what) {
    return DbError(QStringLiteral("La valeur « %1 » ne convient pas au champ « %2 » : %3.")
                       .arg(value.toString(), fieldName, what));
}

// Bool is left out here; readNumber handles it separately as -1 or 0.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A text read as a number: "12", "12.5", " 7 ".
std::optional<double> parseNumber(const QString& s) {
    // The C locale needs a dot as the decimal separator, so "12,5" is refused while "12.5" gives
    // 12.5.
    bool ok = false;
    const double d = QLocale::c().toDouble(s.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// Day-only forms are tried first and given midnight; "d/M/yyyy" also accepts "1/2/2000", which
// "dd/MM/yyyy" refuses.
std::optional<QDateTime> parseDate(const QString& s) {
    const QString t = s.trimmed();
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy HH:mm:ss",
                          "dd/MM/yyyy HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

} // namespace

bool isTextType(const QString& declaredType) {
    return kindOf(declaredType) == Kind::Text;
}

// A substring test, so DATETIME, TIMESTAMP and DATE all count.
bool isDateType(const QString& declaredType) {
    const QString t = declaredType.toUpper();
    return t.contains(u"DATE") || t.contains(u"TIME");
}

// Single, Double and Currency all map to DOUBLE, which kindOf reads back as Real; the TEXT after
// the switch covers values outside the named enumerators.
QString declaredTypeOf(JetType type) {
    switch (type) {
    case JetType::Short:
        return QStringLiteral("SMALLINT");
    case JetType::Long:
        return QStringLiteral("INTEGER");
    case JetType::Text:
        return QStringLiteral("TEXT");
    case JetType::DateTime:
        return QStringLiteral("DATETIME");
    case JetType::Single:
    case JetType::Double:
    case JetType::Currency:
        return QStringLiteral("DOUBLE");
    case JetType::Bit:
        return QStringLiteral("BIT");
    case JetType::Byte:
        return QStringLiteral("TINYINT");
    }
    return QStringLiteral("TEXT");
}

namespace {

// A value for a text field: a date as "dd/MM/yyyy", a truth value as "-1" or "0".
QVariant storedText(const QVariant& value) {
    // A truth value is stored as -1 or 0, following Jet's convention for true and false.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return value.toString();
}

// A value for a date field, as ISO text; an invalid date or a blank text stores NULL.
QVariant storedDate(const QVariant& value, const QString& fieldName) {
    // A date alone is stored as an ISO day, while a parsed text always becomes a full ISO
    // date-time. Any other type, numbers included, is refused.
    if (value.typeId() == QMetaType::QDate) {
        if (!value.toDate().isValid())
            return {};
        return JetTranslator::isoDate(value.toDate());
    }
    if (value.typeId() == QMetaType::QDateTime) {
        if (!value.toDateTime().isValid())
            return {};
        return JetTranslator::isoDateTime(value.toDateTime());
    }
    if (value.typeId() == QMetaType::QString) {
        if (value.toString().trimmed().isEmpty())
            return {};
        if (auto dt = parseDate(value.toString()))
            return JetTranslator::isoDateTime(*dt);
    }
    throw conversionError(value, fieldName, QStringLiteral("ce n'est pas une date"));
}

// A value read as a number: whole when it is one (a truth value is -1 or 0).
struct ReadNumber {
    // The value in floating point; it is always filled in.
    double number = 0;
    // True when `whole` holds the value exactly. This is never the case for a double, even 3.0, or
    // for a text.
    bool integral = false;
    qlonglong whole = 0;
};

// The number a value gives a numeric field; nothing for a blank text, which stores NULL.
std::optional<ReadNumber> readNumber(const QVariant& value, const QString& fieldName) {
    // A Bool gives -1 or 0, and integer types are read exactly. Doubles and parsed texts go
    // through `number` only; for example, the text "12" gives number 12 with integral false.
    // Infinities and NaN are refused.
    ReadNumber read;
    if (value.typeId() == QMetaType::Bool) {
        read.whole = value.toBool() ? -1 : 0;
        read.number = static_cast<double>(read.whole);
        read.integral = true;
    } else if (isNumeric(value)) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            read.number = value.toDouble();
        } else {
            read.whole = value.toLongLong();
            read.number = static_cast<double>(read.whole);
            read.integral = true;
        }
    } else if (value.typeId() == QMetaType::QString) {
        if (value.toString().trimmed().isEmpty())
            return std::nullopt;
        const auto parsed = parseNumber(value.toString());
        if (!parsed)
            throw conversionError(value, fieldName, QStringLiteral("ce n'est pas un nombre"));
        read.number = *parsed;
    } else {
        throw conversionError(value, fieldName, QStringLiteral("ce n'est pas un nombre"));
    }
    if (!std::isfinite(read.number))
        throw conversionError(value, fieldName, QStringLiteral("ce n'est pas un nombre"));
    return read;
}

// The whole numbers a field of `kind` holds.
std::pair<qlonglong, qlonglong> wholeRange(Kind kind) {
    // Small and Byte follow their SQL names; every other kind is limited to 32 bits.
    if (kind == Kind::Small)
        return {-32768, 32767};
    if (kind == Kind::Byte)
        return {0, 255};
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

// A value for a numeric field: a double for a real one, -1 or 0 for a truth value, else a
// whole number (a fraction rounded half to even) within the field's range.
QVariant storedNumber(const QVariant& value, Kind kind, const QString& fieldName) {
    // For example, 2.5 rounds to 2 and 3.5 to 4 under the default rounding mode; a Byte field
    // given 256 throws with the limits 0 to 255. In a Bit field, any non-zero value stores -1.
    const std::optional<ReadNumber> read = readNumber(value, fieldName);
    if (!read)
        return {};
    if (kind == Kind::Real)
        return read->integral ? static_cast<double>(read->whole) : read->number;
    if (kind == Kind::Bit)
        return qlonglong((read->integral ? read->whole != 0 : read->number != 0) ? -1 : 0);
    qlonglong whole = read->whole;
    if (!read->integral) {
        const double r = std::nearbyint(read->number); // half to even
        // A double beyond qlonglong's range would make the cast undefined, so it is refused first.
        if (r < -9.2e18 || r > 9.2e18)
            throw conversionError(value, fieldName, QStringLiteral("le nombre est trop grand"));
        whole = static_cast<qlonglong>(r);
    }
    const auto [low, high] = wholeRange(kind);
    if (whole < low || whole > high)
        throw conversionError(
            value, fieldName,
            QStringLiteral("le nombre sort des limites %1 à %2").arg(low).arg(high));
    return whole;
}

} // namespace

// A null value is tested before the kind, so every field accepts NULL.
QVariant toStored(const QVariant& value, const QString& declaredType, const QString& fieldName) {
    if (!value.isValid() || value.isNull())
        return {};
    const Kind kind = kindOf(declaredType);
    switch (kind) {
    case Kind::Text:
        return storedText(value);
    case Kind::Date:
        return storedDate(value, fieldName);
    case Kind::Integer:
    case Kind::Small:
    case Kind::Byte:
    case Kind::Bit:
    case Kind::Real:
        return storedNumber(value, kind, fieldName);
    }
    return value.toString();
}

// The result depends on the stored class of the value, not on the declared type. Only a text value
// can become a date.
QVariant readColumn(sqlite3_stmt* stmt, int column, const QString& declaredType) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return shownInteger(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        // The blob pointer is valid only until the next step or reset, so its bytes are copied.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default: {
        // sqlite3_column_text is called before sqlite3_column_bytes, so the count is that of the
        // UTF-8 form.
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                              sqlite3_column_bytes(stmt, column));
        // A date computed by an expression (Max(date), ...) has no declared type; its text
        // still reads as a date.
        static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        // A text with no declared type is read as a date only when it has exactly the yyyy-MM-dd
        // shape; a time part would keep it as text.
        if (isDateType(declaredType) || (declaredType.isEmpty() && isoDay.match(text).hasMatch()))
            return shownDate(text);
        return text;
    }
    }
}

// For example, 5 becomes an int, while 3000000000 stays a qlonglong.
QVariant shownInteger(qlonglong value) {
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    return value;
}

// A text that matches neither form comes back unchanged, so a malformed stored date is still
// shown.
QVariant shownDate(const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        return d;
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt;
    return text;
}

} // namespace ovane::db
