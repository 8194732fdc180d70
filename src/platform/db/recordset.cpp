/*
 * Holds a record set as rows read once into memory, each row keeping the rowids of the tables it
 * came from, and writes changes back through those rowids. makeRecordset fills an Impl and calls
 * fetch, which picks the SQL, describes its columns and reads every row. For a table this is the
 * whole table in the chosen index order; for a query it is the query, tracked when the set may be
 * written. Navigation moves pos over the rows vector. addNew or edit fills buffer, stored and
 * changed, setField changes them, and update writes them in one transaction and then re-reads the
 * row. deleteCurrent removes the record of the first tracked table and drops every row that showed
 * it, while setIndex and seek work only on table sets.
 */
#include "platform/db/connection.h"
#include "platform/db/database.h"

#include <QSet>

#include <algorithm>

namespace ovane::db {

namespace {

// One fetched row, with its values as shown, in column order. The id is its bookmark, taken from
// nextBookmark, which fetch never resets, so ids stay unique within the set even across refetches.
struct Row {
    std::vector<QVariant> values;
    std::vector<qint64> rowids; // one per tracked table; 0 when the row has none there
    Bookmark id = 0;
};

// Doubles each double quote and wraps the name in double quotes, so a"b becomes "a""b" and can
// stand as an SQL identifier.
QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Raised whenever an operation needs a current row and there is none: before the first row, after
// the last, or on a row just deleted.
DbError noCurrentRecord() {
    return DbError(QStringLiteral("Aucun enregistrement en cours."));
}

// A stored value as a record set shows it (dates as QDate/QDateTime, small integers as int).
QVariant shown(const QVariant& stored, const QString& declaredType) {
    if (!stored.isValid() || stored.isNull())
        return {};
    // Every 64-bit integer goes through shownInteger, whatever its declared type. Only texts whose
    // declared type is a date type become dates; other values pass unchanged.
    if (stored.typeId() == QMetaType::LongLong)
        return shownInteger(stored.toLongLong());
    if (stored.typeId() == QMetaType::QString && isDateType(declaredType))
        return shownDate(stored.toString());
    return stored;
}

} // namespace

// The state behind a Recordset. cols, slotOf and rowidTables tell what each fetched column is and
// where it is written; rows and pos give the current row; buffer, stored and changed hold an
// AddNew or Edit until update.
struct Recordset::Impl {
    std::shared_ptr<Database> db;
    RecordsetSource source;
    RecordsetType type = RecordsetType::Dynaset;
    int options = 0;

    std::vector<ColumnInfo> cols;
    std::vector<int> slotOf; // per column: its table's place in rowidTables, or -1
    std::vector<TableRef> rowidTables;
    std::vector<Row> rows;
    long pos = 0; // -1 before the first row, rows.size() after the last
    // Set by deleteCurrent. pos then already points at the row that followed the deleted one, but
    // hasCurrent stays false until a move.
    bool deletedCurrent = false;

    // Any move, requery or setIndex resets this to None and drops the pending values without
    // writing them.
    enum class Mode { None, Edit, Add } mode = Mode::None;
    std::vector<QVariant> buffer; // shown values
    std::vector<QVariant> stored; // values to write
    // Per column, whether setField gave it a value; update writes only these columns.
    std::vector<bool> changed;

    Bookmark nextBookmark = 1;
    // Bookmark of the row last written by update; 0 until then.
    Bookmark lastModified = 0;
    QString indexName;
    QStringList indexColumns;
    // Result of the last seek; requery and setIndex clear it.
    bool noMatch = false;
    bool closed = false;

    const Connection& conn() const { return db->connection(); }
    long count() const { return static_cast<long>(rows.size()); }
    // pos may be -1 or count() and still be a valid position, but then there is no current row.
    bool hasCurrent() const { return !deletedCurrent && pos >= 0 && pos < count(); }
    void check() const {
        if (closed)
            throw DbError(QStringLiteral("Le Recordset est fermé."));
    }
    // Throws when the set is closed or has no current row, so callers may index rows directly with
    // pos.
    const Row& current() const {
        check();
        if (!hasCurrent())
            throw noCurrentRecord();
        return rows[static_cast<size_t>(pos)];
    }
    int column(int index) const {
        if (index < 0 || index >= static_cast<int>(cols.size()))
            throw DbError(QStringLiteral("Le champ n° %1 n'existe pas.").arg(index));
        return index;
    }
    bool anyUpdatable() const {
        return std::any_of(cols.begin(), cols.end(),
                           [](const ColumnInfo& c) { return c.updatable; });
    }
    // rowidTables is empty for an untracked query, so such a query is read-only even as a dynaset.
    bool writable() const {
        return type != RecordsetType::Snapshot && !(options & ReadOnly) && !rowidTables.empty();
    }
    void requireWritable() const {
        if (!writable())
            throw DbError(QStringLiteral("Ce Recordset ne peut pas être modifié."));
    }

    // Orders by the chosen index columns, each followed by whatever collationFor gives for it, and
    // then by rowid, so rows with equal keys keep a fixed order. With no index this is ORDER BY
    // rowid. For example, columns Nom and Prenom, descending, give ORDER BY "Nom"… DESC, "Prenom"…
    // DESC, rowid DESC.
    QString orderClause(bool descending = false) const {
        QStringList parts;
        const QString dir = descending ? QStringLiteral(" DESC") : QString();
        for (const QString& c : indexColumns)
            parts << quoted(c) + conn().collationFor(c) + dir;
        parts << QStringLiteral("rowid") + dir;
        return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }

    // Runs the record source and reads its columns and rows; the first row becomes current.
    void fetch() {
        // chooseSelect must run first: it sets rowidTables, which the tracking count and
        // describeColumns below rely on.
        const Select select = chooseSelect();
        Statement st(conn(), select.sql);
        // Values bind as ?1, ?2, … in the order of source.parameters.
        for (size_t i = 0; i < source.parameters.size(); ++i)
            st.bind(static_cast<int>(i + 1), source.parameters[i]);
        // A tracked statement ends with one rowid column per tracked table, and these are left out
        // of n. For example, SELECT *, "T".rowid over a three-column table has 4 columns, tracking
        // 1 and n 3.
        const int tracking = select.tracked ? static_cast<int>(rowidTables.size()) : 0;
        const int n = sqlite3_column_count(st.get()) - tracking;
        describeColumns(st.get(), n, select.tracked);
        readRows(st, n, tracking);
        // On an empty set, pos 0 makes both bof and eof true.
        pos = 0;
        deletedCurrent = false;
        mode = Mode::None;
    }

    // The SQL fetch runs, and whether each of its rows ends with the rowids of rowidTables
    // (set here), through which its fields are written back.
    struct Select {
        QString sql;
        bool tracked = false;
    };
    Select chooseSelect() {
        // A table source reads every column plus its rowid, so it is tracked whatever the set's
        // type; writable still decides whether its fields can change.
        if (!source.table.isEmpty()) {
            rowidTables = {TableRef{source.table, source.table}};
            return {QStringLiteral("SELECT *, %1.rowid FROM %1").arg(quoted(source.table)) +
                        orderClause(),
                    true};
        }
        const bool tracked = type != RecordsetType::Snapshot && !(options & ReadOnly) &&
                             !source.query.trackedSql.isEmpty();
        rowidTables = tracked ? source.query.rowidTables : std::vector<TableRef>{};
        return {tracked ? source.query.trackedSql : source.query.sql, tracked};
    }

    // The first `n` columns of the statement: names, origins and declared types. A column of
    // exactly one tracked table is written back to it, unless it is an autoincrement key.
    void describeColumns(sqlite3_stmt* s, int n, bool tracked) {
        // Every column starts with slot -1.
        cols.assign(static_cast<size_t>(n), {});
        slotOf.assign(static_cast<size_t>(n), -1);
        for (int i = 0; i < n; ++i) {
            ColumnInfo& c = cols[static_cast<size_t>(i)];
            // SQLite gives null for names it cannot trace, such as those of expressions. They
            // become empty texts, which leaves such a column untracked.
            auto text = [](const char* p) { return p ? QString::fromUtf8(p) : QString(); };
            c.name = text(sqlite3_column_name(s, i));
            c.baseTable = text(sqlite3_column_table_name(s, i));
            c.baseColumn = text(sqlite3_column_origin_name(s, i));
            c.declaredType = text(sqlite3_column_decltype(s, i));
            if (!tracked || c.baseTable.isEmpty())
                continue;
            const int slot = trackedSlot(c.baseTable);
            if (slot < 0)
                continue;
            slotOf[static_cast<size_t>(i)] = slot;
            // The slot is kept even for a column that cannot be written, so refresh still re-reads
            // autoincrement keys.
            c.updatable = !isAutoIncrement(c) && writable();
        }
    }

    // The place in rowidTables of `table`; -1 when it is not tracked, or tracked twice (a
    // self-join), which leaves no way to tell which row a field belongs to.
    int trackedSlot(const QString& table) const {
        // Example: with rowidTables Clients, Commandes and clients, the table CLIENTS matches
        // twice and gives -1, while Commandes matches once and gives 1.
        int slot = -1, matches = 0;
        for (size_t k = 0; k < rowidTables.size(); ++k)
            if (rowidTables[k].table.compare(table, Qt::CaseInsensitive) == 0) {
                slot = static_cast<int>(k);
                ++matches;
            }
        return matches == 1 ? slot : -1;
    }

    bool isAutoIncrement(const ColumnInfo& c) const {
        // The null database name lets SQLite search every attached database. autoinc keeps its 0
        // when the call does not set it.
        int autoinc = 0;
        sqlite3_table_column_metadata(conn().db, nullptr, c.baseTable.toUtf8().constData(),
                                      c.baseColumn.toUtf8().constData(), nullptr, nullptr, nullptr,
                                      nullptr, &autoinc);
        return autoinc != 0;
    }

    // Every row of the statement: its `n` values, then its `tracking` rowids.
    void readRows(Statement& st, int n, int tracking) {
        sqlite3_stmt* s = st.get();
        rows.clear();
        // On the missing side of an outer join a rowid is NULL, which sqlite3_column_int64 reads
        // as 0, the value Row.rowids uses for "no record there".
        while (st.step()) {
            Row r;
            r.values.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                r.values.push_back(readColumn(s, i, cols[static_cast<size_t>(i)].declaredType));
            for (int k = 0; k < tracking; ++k)
                r.rowids.push_back(sqlite3_column_int64(s, n + k));
            // Bookmarks are never reused, so a bookmark kept from before a requery matches no row
            // afterwards.
            r.id = nextBookmark++;
            rows.push_back(std::move(r));
        }
    }

    // Re-reads a row's fields from its tables.
    void refresh(Row& row) {
        // For each tracked table the row has a record in, one SELECT by rowid re-reads the columns
        // whose slot is that table. When the record is gone, the step finds nothing and the old
        // values stay.
        for (size_t k = 0; k < rowidTables.size(); ++k) {
            if (row.rowids[k] == 0)
                continue;
            QStringList names;
            std::vector<size_t> which;
            for (size_t i = 0; i < cols.size(); ++i)
                if (slotOf[i] == static_cast<int>(k)) {
                    names << quoted(cols[i].baseColumn);
                    which.push_back(i);
                }
            if (names.isEmpty())
                continue;
            Statement st(conn(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                             .arg(names.join(QStringLiteral(", ")), quoted(rowidTables[k].table)));
            st.bind(1, qlonglong(row.rowids[k]));
            if (st.step())
                for (size_t j = 0; j < which.size(); ++j)
                    row.values[which[j]] =
                        readColumn(st.get(), static_cast<int>(j), cols[which[j]].declaredType);
        }
    }

    // Runs f as one transaction, so that a change over several tables is all or nothing and
    // a refused change (or commit) leaves the connection as it found it.
    template <class F> void atomically(F f) {
        Transaction transaction(*db);
        // commit is reached only when f returns; an exception from f skips it.
        f();
        transaction.commit();
    }

    void writeEdit() {
        // Builds one UPDATE per tracked table that has a changed column, numbering its values ?1,
        // ?2, … and the rowid last. For example, Nom and Ville changed in slot 0 give UPDATE "T"
        // SET "Nom" = ?1, "Ville" = ?2 WHERE rowid = ?3.
        Row& row = rows[static_cast<size_t>(pos)];
        atomically([&] {
            for (size_t k = 0; k < rowidTables.size(); ++k) {
                QStringList sets;
                std::vector<QVariant> values;
                for (size_t i = 0; i < cols.size(); ++i)
                    if (changed[i] && slotOf[i] == static_cast<int>(k)) {
                        values.push_back(stored[i]);
                        sets << QStringLiteral("%1 = ?%2")
                                    .arg(quoted(cols[i].baseColumn))
                                    .arg(values.size());
                    }
                if (sets.isEmpty())
                    continue;
                // A changed field of a table this row has no record in cannot be written, and
                // throwing here abandons the whole transaction.
                if (row.rowids[k] == 0)
                    throw DbError(QStringLiteral("Cette ligne n'a pas d'enregistrement dans la "
                                                 "table « %1 ».")
                                      .arg(rowidTables[k].table));
                Statement st(conn(),
                             QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                 .arg(quoted(rowidTables[k].table), sets.join(QStringLiteral(", ")))
                                 .arg(values.size() + 1));
                for (size_t j = 0; j < values.size(); ++j)
                    st.bind(static_cast<int>(j + 1), values[j]);
                st.bind(static_cast<int>(values.size() + 1), qlonglong(row.rowids[k]));
                st.run();
                // No changed row means the record was deleted since the fetch; throwing also
                // abandons the updates already made to other tables.
                if (sqlite3_changes(conn().db) != 1)
                    throw DbError(QStringLiteral("L'enregistrement a été supprimé entre-temps."));
            }
        });
        // Runs after the commit, so the row shows the fields as the tables now hold them.
        refresh(row);
        lastModified = row.id;
    }

    void writeNew() {
        // All changed columns must belong to one tracked table. Changing Nom in slot 0 and Total
        // in slot 1 throws, while changing only columns of slot 1 inserts into that table alone.
        int slot = -1;
        for (size_t i = 0; i < cols.size(); ++i)
            if (changed[i]) {
                if (slot >= 0 && slot != slotOf[i])
                    throw DbError(QStringLiteral("Un nouvel enregistrement ne peut remplir "
                                                 "qu'une seule table à la fois."));
                slot = slotOf[i];
            }
        // With no field set, a single-table set still inserts a row of defaults; a join has no
        // table to choose, so nothing is added.
        if (slot < 0) {
            if (rowidTables.size() != 1)
                return; // nothing to add
            slot = 0;
        }
        QStringList names, marks;
        std::vector<QVariant> values;
        for (size_t i = 0; i < cols.size(); ++i)
            if (changed[i] && slotOf[i] == slot) {
                names << quoted(cols[i].baseColumn);
                values.push_back(stored[i]);
                marks << QStringLiteral("?%1").arg(values.size());
            }
        const QString table = quoted(rowidTables[static_cast<size_t>(slot)].table);
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", ")));
        qint64 rowid = 0;
        atomically([&] {
            Statement st(conn(), sql);
            for (size_t j = 0; j < values.size(); ++j)
                st.bind(static_cast<int>(j + 1), values[j]);
            st.run();
            // Read inside the transaction, right after the insert, so it is this statement's
            // rowid.
            rowid = sqlite3_last_insert_rowid(conn().db);
        });
        // The new row is appended at the end whatever the sort order, with rowid 0 for the other
        // tables, and takes its fields back from the table.
        Row row;
        row.values.assign(cols.size(), QVariant());
        row.rowids.assign(rowidTables.size(), 0);
        row.rowids[static_cast<size_t>(slot)] = rowid;
        row.id = nextBookmark++;
        refresh(row);
        // A set that was past its end stays past its end, so eof remains true; otherwise the
        // current row does not change.
        const bool atEnd = pos >= count();
        rows.push_back(std::move(row));
        if (atEnd)
            pos = count();
        lastModified = rows.back().id;
    }
};

std::unique_ptr<Recordset> makeRecordset(std::shared_ptr<Database> db, RecordsetSource source,
                                         RecordsetType type, int options) {
    // fetch runs before the Recordset exists, so a bad source or parameter throws and no set is
    // returned.
    auto impl = std::make_unique<Recordset::Impl>();
    impl->db = std::move(db);
    impl->source = std::move(source);
    impl->type = type;
    impl->options = options;
    impl->fetch();
    return std::make_unique<Recordset>(std::move(impl));
}

Recordset::Recordset(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Recordset::~Recordset() = default;

// --- fields ---

int Recordset::fieldIndex(const QString& name) const {
    // First tries the column name the statement gives. Failing that, a name such as
    // [Clients].[Nom] or Clients.Nom is split at its last dot, its brackets are removed, and it is
    // matched against the base table and either the base column or the column name. A name with no
    // match gives -1.
    d_->check();
    for (size_t i = 0; i < d_->cols.size(); ++i)
        if (d_->cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0) {
        QString table = name.left(dot), column = name.mid(dot + 1);
        auto strip = [](QString& s) {
            if (s.startsWith(u'[') && s.endsWith(u']'))
                s = s.mid(1, s.size() - 2);
        };
        strip(table);
        strip(column);
        for (size_t i = 0; i < d_->cols.size(); ++i)
            if (d_->cols[i].baseTable.compare(table, Qt::CaseInsensitive) == 0 &&
                (d_->cols[i].baseColumn.compare(column, Qt::CaseInsensitive) == 0 ||
                 d_->cols[i].name.compare(column, Qt::CaseInsensitive) == 0))
                return static_cast<int>(i);
    }
    return -1;
}

static int requireField(const Recordset& rs, const QString& name) {
    const int i = rs.fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Le champ « %1 » n'existe pas dans ce Recordset.").arg(name));
    return i;
}

QVariant Recordset::field(const QString& name) const {
    return field(requireField(*this, name));
}

QVariant Recordset::field(int index) const {
    // While an Edit or Add is pending, reads come from the buffer, so set values show before
    // update; otherwise they come from the current row, which throws when there is none.
    d_->check();
    const auto i = static_cast<size_t>(d_->column(index));
    if (d_->mode != Impl::Mode::None)
        return d_->buffer[i];
    return d_->current().values[i];
}

int Recordset::fieldCount() const {
    return static_cast<int>(d_->cols.size());
}

QString Recordset::fieldName(int index) const {
    return d_->cols[static_cast<size_t>(d_->column(index))].name;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    setField(requireField(*this, name), value);
}

void Recordset::setField(int index, const QVariant& value) {
    d_->check();
    const auto i = static_cast<size_t>(d_->column(index));
    if (d_->mode == Impl::Mode::None)
        throw DbError(QStringLiteral("Modification impossible : appelez AddNew ou Edit d'abord."));
    const ColumnInfo& c = d_->cols[i];
    if (!c.updatable)
        throw DbError(QStringLiteral("Le champ « %1 » ne peut pas être modifié.").arg(c.name));
    // The value is converted once into what will be written, and the shown value is derived from
    // that, so field() returns what the table would receive.
    d_->stored[i] = toStored(value, c.declaredType, c.name);
    d_->buffer[i] = shown(d_->stored[i], c.declaredType);
    d_->changed[i] = true;
}

// --- navigation ---

void Recordset::moveFirst() {
    d_->check();
    // A pending Edit or Add is dropped without writing. pos 0 on an empty set is eof.
    d_->mode = Impl::Mode::None;
    d_->deletedCurrent = false;
    d_->pos = 0;
}

void Recordset::moveLast() {
    d_->check();
    d_->mode = Impl::Mode::None;
    d_->deletedCurrent = false;
    // An empty set puts pos at 0, which is eof.
    d_->pos = d_->count() > 0 ? d_->count() - 1 : 0;
}

void Recordset::moveNext() {
    d_->check();
    d_->mode = Impl::Mode::None;
    // Past the end, pos stops at count().
    if (d_->deletedCurrent)
        d_->deletedCurrent = false; // the row after the deleted one is already in place
    else if (d_->pos < d_->count())
        ++d_->pos;
}

void Recordset::movePrevious() {
    d_->check();
    d_->mode = Impl::Mode::None;
    // After a deletion this lands on the row before the deleted one, since pos already points at
    // the row after it. pos stops at -1, which is bof.
    d_->deletedCurrent = false;
    if (d_->pos >= 0)
        --d_->pos;
}

bool Recordset::bof() const {
    // An empty set is both bof and eof.
    return d_->count() == 0 || d_->pos < 0;
}
bool Recordset::eof() const {
    return d_->count() == 0 || d_->pos >= d_->count();
}
int Recordset::recordCount() const {
    return static_cast<int>(d_->count());
}

int Recordset::absolutePosition() const {
    return d_->hasCurrent() ? static_cast<int>(d_->pos) : -1;
}

void Recordset::setAbsolutePosition(int position) {
    d_->check();
    if (position < 0 || position >= d_->count())
        throw DbError(
            QStringLiteral("La position %1 n'existe pas dans ce Recordset.").arg(position));
    d_->mode = Impl::Mode::None;
    d_->deletedCurrent = false;
    d_->pos = position;
}

Bookmark Recordset::bookmark() const {
    return d_->current().id;
}

void Recordset::setBookmark(Bookmark bookmark) {
    d_->check();
    // Linear search of the fetched rows by their ids.
    for (long i = 0; i < d_->count(); ++i)
        if (d_->rows[static_cast<size_t>(i)].id == bookmark) {
            d_->mode = Impl::Mode::None;
            d_->deletedCurrent = false;
            d_->pos = i;
            return;
        }
    throw DbError(QStringLiteral("Signet non valide."));
}

Bookmark Recordset::lastModified() const {
    return d_->lastModified;
}

// --- changes ---

void Recordset::addNew() {
    d_->check();
    // Needs no current row; every field starts empty and unchanged.
    d_->requireWritable();
    d_->mode = Impl::Mode::Add;
    d_->buffer.assign(d_->cols.size(), QVariant());
    d_->stored.assign(d_->cols.size(), QVariant());
    d_->changed.assign(d_->cols.size(), false);
}

void Recordset::edit() {
    // Checked before current(), so a read-only set reports that rather than a missing row. The
    // buffer starts as the row's shown values and stored starts empty, so only fields set
    // afterwards are written.
    d_->requireWritable();
    const Row& row = d_->current();
    d_->mode = Impl::Mode::Edit;
    d_->buffer = row.values;
    d_->stored.assign(d_->cols.size(), QVariant());
    d_->changed.assign(d_->cols.size(), false);
}

void Recordset::update() {
    d_->check();
    switch (d_->mode) {
    case Impl::Mode::None:
        throw DbError(QStringLiteral("Mise à jour impossible : ni AddNew ni Edit en cours."));
    case Impl::Mode::Edit:
        if (!d_->hasCurrent())
            throw noCurrentRecord();
        d_->writeEdit();
        break;
    case Impl::Mode::Add:
        d_->writeNew();
        break;
    }
    // Reached only when the write succeeds. If writeEdit or writeNew throws, the Edit or Add stays
    // pending, and the caller may correct fields and retry, or cancel.
    d_->mode = Impl::Mode::None;
}

void Recordset::cancelUpdate() {
    d_->check();
    d_->mode = Impl::Mode::None;
}

bool Recordset::editing() const {
    return d_->mode != Impl::Mode::None;
}
bool Recordset::addingNew() const {
    return d_->mode == Impl::Mode::Add;
}

void Recordset::deleteCurrent() {
    d_->requireWritable();
    const Row& row = d_->current();
    // A row over a join deletes the record of the first table of its FROM clause.
    const qint64 rowid = row.rowids[0];
    // A row with no record in the first table, such as the missing side of an outer join, has
    // nothing to delete.
    if (rowid == 0)
        throw noCurrentRecord();
    d_->atomically([&] {
        Statement st(d_->conn(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?1")
                                     .arg(quoted(d_->rowidTables[0].table)));
        st.bind(1, qlonglong(rowid));
        st.run();
    });
    d_->mode = Impl::Mode::None;
    // Every row of this set that showed the deleted record goes.
    long removedBefore = 0;
    std::vector<Row> kept;
    // Example: rows A, B, C and D, where B and C show the record and C at pos 2 is current. B lies
    // before pos, so pos becomes 1 and now points at D, the row after the deleted one.
    for (long i = 0; i < d_->count(); ++i) {
        Row& r = d_->rows[static_cast<size_t>(i)];
        if (r.rowids[0] == rowid) {
            if (i < d_->pos)
                ++removedBefore;
        } else {
            kept.push_back(std::move(r));
        }
    }
    d_->rows = std::move(kept);
    d_->pos -= removedBefore;
    d_->deletedCurrent = true;
}

void Recordset::requery() {
    // Reruns the source with the same parameters and index order; bookmarks from before no longer
    // match.
    d_->check();
    d_->fetch();
    d_->noMatch = false;
}

// --- table record sets ---

void Recordset::setIndex(const QString& indexName) {
    d_->check();
    if (d_->type != RecordsetType::Table)
        throw DbError(QStringLiteral("Un index ne se choisit que sur un Recordset de type table."));
    const QString& table = d_->source.table;
    QStringList columns;
    // PrimaryKey gives the table's primary key columns in key order. Any other name must be an
    // index of the table, matched without regard to case, and gives its columns in index order.
    if (indexName.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) {
        Statement st(
            d_->conn(),
            QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
        st.bind(1, table);
        while (st.step())
            columns << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        if (columns.isEmpty())
            throw DbError(QStringLiteral("La table « %1 » n'a pas de clé primaire.").arg(table));
    } else {
        QString found;
        {
            Statement st(d_->conn(), QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
            st.bind(1, table);
            while (st.step()) {
                const QString name = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
                // The last case-insensitive match wins.
                if (name.compare(indexName, Qt::CaseInsensitive) == 0)
                    found = name;
            }
        }
        if (found.isEmpty())
            throw DbError(QStringLiteral("« %1 » n'est pas un index de la table « %2 ».")
                              .arg(indexName, table));
        Statement st(d_->conn(),
                     QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        st.bind(1, found);
        while (st.step())
            columns << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    // The name is kept as the caller gave it, and the set is read again in the new order.
    d_->indexName = indexName;
    d_->indexColumns = columns;
    d_->fetch();
    d_->noMatch = false;
}

QString Recordset::index() const {
    return d_->indexName;
}

void Recordset::seek(const QString& op, const QVariant& value) {
    d_->check();
    if (d_->type != RecordsetType::Table || d_->indexColumns.isEmpty())
        throw DbError(
            QStringLiteral("Seek demande un Recordset de type table et un index choisi."));
    static const QStringList ops = {"=", "<", "<=", ">", ">="};
    const QString o = op.trimmed();
    if (!ops.contains(o))
        throw DbError(QStringLiteral("Comparaison « %1 » inconnue pour Seek.").arg(op));
    // Only the first index column is compared.
    const QString key = d_->indexColumns.first();
    QString declared;
    for (const ColumnInfo& c : d_->cols)
        if (c.baseColumn.compare(key, Qt::CaseInsensitive) == 0)
            declared = c.declaredType;
    // A value that converts to null matches nothing and leaves noMatch set.
    const QVariant stored = toStored(value, declared, key);
    d_->mode = Impl::Mode::None;
    d_->noMatch = true;
    qint64 rowid = 0;
    if (!stored.isNull()) {
        // For < and <= the search runs in descending index order, so it finds the nearest key
        // below the value rather than the smallest one.
        const bool backwards = o.startsWith(u'<');
        Statement st(d_->conn(),
                     QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ?1%4 LIMIT 1")
                         .arg(quoted(d_->source.table), quoted(key) + d_->conn().collationFor(key),
                              o, d_->orderClause(backwards)));
        st.bind(1, stored);
        if (st.step())
            rowid = sqlite3_column_int64(st.get(), 0);
    }
    auto locate = [&]() -> bool {
        for (long i = 0; i < d_->count(); ++i)
            if (d_->rows[static_cast<size_t>(i)].rowids[0] == rowid) {
                d_->pos = i;
                d_->deletedCurrent = false;
                d_->noMatch = false;
                return true;
            }
        return false;
    };
    // A record that is in the table but not among the fetched rows was added since the fetch, so
    // the set is read again and searched once more.
    if (rowid != 0 && !locate()) {
        d_->fetch(); // added since the set was read
        locate();
    }
    if (d_->noMatch) { // no current record: a following Edit cannot change a wrong row
        d_->pos = d_->count();
        d_->deletedCurrent = false;
    }
}

bool Recordset::noMatch() const {
    return d_->noMatch;
}

const std::vector<ColumnInfo>& Recordset::columns() const {
    return d_->cols;
}
bool Recordset::updatable() const {
    // True only when the set is writable and at least one column can be written.
    return d_->writable() && d_->anyUpdatable();
}
RecordsetType Recordset::type() const {
    return d_->type;
}

void Recordset::close() {
    // Only marks the set as closed. Calls that check this throw afterwards, while the rest still
    // answer from the fetched rows.
    d_->closed = true;
}

} // namespace ovane::db
