/*
 * Opens a record set from a database path and an SQL source, then keeps in memory each field's
 * name, kind and updatability and every row with its engine bookmark. Edits never touch the record
 * set directly: they sit as per-row pending values until writeRow or addRecords converts them,
 * writes them through the record set and reads the stored row back. Date and number text
 * conversions live in one process-wide store, which setConversions patches member by member. Bound
 * line edits mirror the current row, and signals bracket every change of rows so a table model can
 * follow.
 */
#include "platform/grid/data_control.h"

#include "platform/db/database.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ovane::grid {

namespace {

// Reads day/month/year with one- or two-digit day and month, a four-digit year and optional
// surrounding spaces. A day that fits the pattern but not the month, such as 31 in a 30-day month,
// is rejected by QDate.
std::optional<QDate> defaultParseDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, so the captures are used in reverse order.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<double> defaultParseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A function-local static built on first use and shared by every control; setConversions changes
// it in place.
Conversions& conversionsStore() {
    static Conversions c{
        defaultParseDate,
        [](const QDate& d) {
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        },
        defaultParseNumber,
        [](double v) { return QString::number(v, 'g', 15); },
    };
    return c;
}

// The first matching group wins, by substring on the upper-cased type: "SMALLINT" gives Integer,
// "NUMERIC(10,2)" gives Real and "VARCHAR(50)" gives Text. Date and Boolean are tested before
// Integer and Real.
FieldKind kindOfDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return FieldKind::Date;
    if (t.contains(QLatin1String("BIT")) || t.contains(QLatin1String("BOOL")) ||
        t.contains(QLatin1String("YESNO")) || t.contains(QLatin1String("LOGICAL")))
        return FieldKind::Boolean;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("SHORT")) ||
        t.contains(QLatin1String("LONG")) || t.contains(QLatin1String("COUNTER")) ||
        t.contains(QLatin1String("BYTE")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) ||
        t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("SINGLE")) ||
        t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")) ||
        t.contains(QLatin1String("CURRENCY")))
        return FieldKind::Real;
    return FieldKind::Text;
}

// Closes a record set's edit buffer left open by a refused write.
void dropEditBuffer(db::Recordset& rs) noexcept {
    try {
        if (rs.editing())
            rs.cancelUpdate();
    } catch (const db::DbError&) {
        // Ignored: the refusal being reported is the one that matters.
    }
}

db::DbError notOpen() {
    return db::DbError(QStringLiteral("Les données ne sont pas ouvertes."));
}

} // namespace

// Only the members that hold a function replace the stored ones, so a caller can pass a
// Conversions with just formatNumber set and keep the other three.
void setConversions(const Conversions& c) {
    Conversions& store = conversionsStore();
    if (c.parseDate)
        store.parseDate = c.parseDate;
    if (c.formatDate)
        store.formatDate = c.formatDate;
    if (c.parseNumber)
        store.parseNumber = c.parseNumber;
    if (c.formatNumber)
        store.formatNumber = c.formatNumber;
}

// Returns the store itself, so callers see any later setConversions.
const Conversions& conversions() {
    return conversionsStore();
}

// One row of the record set: the values read, the engine's bookmark, the pending changes.
struct DataControl::Row {
    // Values as read, indexed by field number; the new record's vector stays empty.
    std::vector<QVariant> values;
    // -1 until the row is a written record.
    db::Bookmark bookmark = -1;
    // Keyed by field index; an entry here overrides the read value until written or cancelled.
    QHash<int, QVariant> pending;
};

struct DataControl::Backend {
    // Shared ownership keeps the database alive for as long as the record set opened from it.
    std::shared_ptr<db::Database> db;
    std::unique_ptr<db::Recordset> rs;
};

DataControl::DataControl(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
}

DataControl::~DataControl() = default;

void DataControl::setParameter(const QString& name, const QVariant& value) {
    parameters_.insert(name, value);
}

// The engine's error is held until the reset signal, the bound boxes and the current-row signal
// have gone out. Views therefore always end their reset, even on failure, before the error is
// rethrown.
void DataControl::refresh() {
    emit aboutToReset();
    close();
    std::optional<db::DbError> refused;
    try {
        std::unique_ptr<Backend> backend = openRecordSource();
        readFields(*backend->rs);
        readRows(*backend->rs);
        // The backend is kept only once fields and rows have been read without error.
        backend_ = std::move(backend);
        open_ = true;
    } catch (const db::DbError& e) {
        refused = e;
    }
    // Opened or not, the grid and the bound boxes show what the control now holds.
    emit rowsReset();
    showBoundBoxes();
    emit currentRowChanged(current_);
    if (refused)
        throw *refused;
}

void DataControl::close() {
    open_ = false;
    rows_.clear();
    // A fresh blank row, so the row at recordCount() always exists as the new record.
    newRow_ = std::make_unique<Row>();
    fields_.clear();
    kinds_.clear();
    updatable_.clear();
    backend_.reset();
    // After a refresh the current row is 0: the first record, or the new record when there are
    // none.
    current_ = 0;
}

std::unique_ptr<DataControl::Backend> DataControl::openRecordSource() const {
    auto backend = std::make_unique<Backend>();
    backend->db = db::Database::open(databaseName_);
    // Without parameters the source is opened as is. Otherwise it becomes a query definition whose
    // parameters are set before its record set is opened, and the definition is closed afterwards.
    if (parameters_.isEmpty()) {
        backend->rs =
            backend->db->openRecordset(recordSource_, db::RecordsetType::Dynaset, options_);
    } else {
        db::QueryDef q = backend->db->createQueryDef(recordSource_);
        for (auto it = parameters_.cbegin(); it != parameters_.cend(); ++it)
            q.setParameter(it.key(), it.value());
        backend->rs = q.openRecordset(db::RecordsetType::Dynaset, options_);
        q.close();
    }
    return backend;
}

void DataControl::readFields(const db::Recordset& rs) {
    const auto& columns = rs.columns();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        fields_ << rs.fieldName(i);
        // Fields beyond the engine's column list are treated as Text and read-only.
        const bool known = i < static_cast<int>(columns.size());
        kinds_.push_back(known ? kindOfDeclaredType(columns[i].declaredType) : FieldKind::Text);
        updatable_.push_back(known ? columns[i].updatable : false);
    }
}

void DataControl::readRows(db::Recordset& rs) {
    // An empty set is skipped so moveFirst is never called on it.
    if (rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        auto row = std::make_unique<Row>();
        // Kept so that writeRow, readBack and deleteRow can reposition the record set on this
        // record.
        row->bookmark = rs.bookmark();
        row->values.reserve(fields_.size());
        for (int i = 0; i < fields_.size(); ++i)
            row->values.push_back(rs.field(i));
        rows_.push_back(std::move(row));
    }
}

// Linear, case-insensitive search; with duplicate names the first one wins.
int DataControl::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

FieldKind DataControl::fieldKind(int field) const {
    // Out-of-range fields count as Text, so convert passes their strings through.
    return field >= 0 && field < static_cast<int>(kinds_.size()) ? kinds_[field] : FieldKind::Text;
}

bool DataControl::fieldUpdatable(int field) const {
    return field >= 0 && field < static_cast<int>(updatable_.size()) && updatable_[field];
}

// With 3 records, rows 0 to 2 are records, row 3 is the new record, and row 4 or -1 gives nullptr.
DataControl::Row* DataControl::rowAt(int row) {
    if (row >= 0 && row < recordCount())
        return rows_[row].get();
    if (row == recordCount() && newRow_)
        return newRow_.get();
    return nullptr;
}

const DataControl::Row* DataControl::rowAt(int row) const {
    return const_cast<DataControl*>(this)->rowAt(row);
}

QVariant DataControl::value(int row, int field) const {
    const Row* r = rowAt(row);
    if (!r || field < 0 || field >= fields_.size())
        return {};
    const auto it = r->pending.constFind(field);
    if (it != r->pending.cend())
        return it.value();
    // The new record has no read values, so its unset fields give an invalid QVariant.
    return field < static_cast<int>(r->values.size()) ? r->values[field] : QVariant();
}

QString DataControl::text(int row, int field) const {
    const QVariant v = value(row, field);
    // A null or invalid value shows as empty text.
    if (v.isNull() || !v.isValid())
        return {};
    const Conversions& c = conversions();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return c.formatDate(v.toDate());
    case QMetaType::QDateTime:
        return c.formatDate(v.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return c.formatNumber(v.toDouble());
    case QMetaType::Bool:
        // True shows as "-1" and false as "0", the same forms convert accepts back.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

DataControl::Converted DataControl::convert(int field, const QVariant& v) const {
    auto accepted = [](QVariant value) { return Converted{std::move(value), QString()}; };
    auto refused = [](const QString& why) { return Converted{std::nullopt, why}; };
    // Null or empty input is accepted as a null value, which clears the field when written.
    if (v.isNull() || !v.isValid())
        return accepted(QVariant());
    // Values that are not strings, for example a QDate passed to setValue, are accepted without
    // checking them against the field's kind.
    if (v.typeId() != QMetaType::QString)
        return accepted(v);
    const QString t = v.toString();
    const FieldKind kind = fieldKind(field);
    if (t.isEmpty())
        return accepted(QVariant());
    const Conversions& c = conversions();
    const QString name = fields_.value(field);
    switch (kind) {
    case FieldKind::Text:
        return accepted(v);
    case FieldKind::Date:
        if (auto d = c.parseDate(t))
            return accepted(QVariant(*d));
        return refused(QStringLiteral("« %1 » n'est pas une date (champ « %2 »).").arg(t, name));
    case FieldKind::Boolean: {
        const QString s = t.trimmed();
        // Accepts "-1", "Vrai" or "True" for true and "0", "Faux" or "False" for false, the words
        // in any case, and stores -1 or 0. "1" is refused.
        if (s == QLatin1String("-1") ||
            s.compare(QLatin1String("Vrai"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return accepted(QVariant(-1));
        if (s == QLatin1String("0") || s.compare(QLatin1String("Faux"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return accepted(QVariant(0));
        return refused(QStringLiteral("« %1 » n'est pas -1 ou 0 (champ « %2 »).").arg(t, name));
    }
    case FieldKind::Integer: {
        const auto n = c.parseNumber(t);
        // Below 9e15 every integer is exactly representable as a double, so the cast is exact.
        // Under the default rounding mode, "2.5" becomes 2 and "3.5" becomes 4.
        if (n && std::abs(*n) < 9.0e15) {
            const double r = std::nearbyint(*n); // half to even
            return accepted(QVariant(static_cast<qlonglong>(r)));
        }
        return refused(
            QStringLiteral("« %1 » n'est pas un nombre entier (champ « %2 »).").arg(t, name));
    }
    case FieldKind::Real: {
        if (auto n = c.parseNumber(t))
            return accepted(QVariant(*n));
        return refused(QStringLiteral("« %1 » n'est pas un nombre (champ « %2 »).").arg(t, name));
    }
    }
    // Reached only by a kind outside the switch.
    return accepted(v);
}

// Stops at the first value that does not convert and throws its message; accepted pairs keep their
// input order.
DataControl::Record DataControl::converted(const Record& values) const {
    Record out;
    out.reserve(values.size());
    for (const auto& [field, value] : values) {
        Converted c = convert(field, value);
        if (!c.value)
            throw db::DbError(c.error);
        out.emplace_back(field, std::move(*c.value));
    }
    return out;
}

void DataControl::setText(int row, int field, const QString& text) {
    setValue(row, field, text.isEmpty() ? QVariant() : QVariant(text));
}

void DataControl::setValue(int row, int field, const QVariant& v) {
    // An unknown row or field is ignored silently.
    Row* r = rowAt(row);
    if (!r || field < 0 || field >= fields_.size())
        return;
    // Keep the converted value when the text reads; otherwise the text, refused at writing.
    const Converted c = convert(field, v);
    // A refused text is stored raw and reported only when the row is written. Inserting replaces
    // any earlier pending value for the same field.
    r->pending.insert(field, c.value ? *c.value : v);
    emit rowChanged(row);
    // Only the current row is shown in bound boxes.
    if (row == current_)
        showBoundBoxes();
}

bool DataControl::isDirty(int row) const {
    const Row* r = rowAt(row);
    return r && !r->pending.isEmpty();
}

void DataControl::writeRow(int row) {
    Row* r = rowAt(row);
    if (!r || r->pending.isEmpty())
        return;
    if (!backend_ || !backend_->rs)
        throw notOpen();
    Record pending;
    for (auto it = r->pending.cbegin(); it != r->pending.cend(); ++it)
        pending.emplace_back(it.key(), it.value());
    // Every value is converted before the record set is touched, so a refusal leaves the changes
    // pending and the record set unmoved.
    const Record values = converted(pending);
    db::Recordset& rs = *backend_->rs;
    // Writing the new record adds a record; any other row edits its record by bookmark.
    const bool adding = row == recordCount();
    try {
        if (adding) {
            rs.addNew();
        } else {
            rs.setBookmark(r->bookmark);
            rs.edit();
        }
        for (const auto& [field, v] : values)
            rs.setField(field, v);
        rs.update();
        const db::Bookmark bm = adding ? rs.lastModified() : r->bookmark;
        // Read back so the row holds what the engine stored, not what was typed.
        std::vector<QVariant> fresh = readBack(bm);
        if (adding) {
            auto added = std::make_unique<Row>();
            added->bookmark = bm;
            added->values = std::move(fresh);
            emit aboutToInsertRow(row);
            // The added row takes index `row`, the old recordCount(). A blank new record replaces
            // the one whose pending values were just written.
            rows_.push_back(std::move(added));
            newRow_ = std::make_unique<Row>();
            emit rowInserted(row);
        } else {
            r->values = std::move(fresh);
            // Pending values are cleared only after a successful update and read-back; a throw
            // leaves them in place.
            r->pending.clear();
            emit rowChanged(row);
        }
        if (row == current_)
            showBoundBoxes();
    } catch (const db::DbError&) {
        // The edit buffer is closed and the same error is rethrown.
        dropEditBuffer(rs);
        throw;
    }
}

// Leaves the record set positioned on the bookmark. Callers must have checked that backend_ is
// set.
std::vector<QVariant> DataControl::readBack(qint64 bookmark) {
    db::Recordset& rs = *backend_->rs;
    rs.setBookmark(bookmark);
    std::vector<QVariant> values;
    values.reserve(fields_.size());
    for (int i = 0; i < fields_.size(); ++i)
        values.push_back(rs.field(i));
    return values;
}

void DataControl::addRecords(const std::vector<Record>& records) {
    if (records.empty())
        return;
    if (!backend_ || !backend_->rs)
        throw RecordRefused(notOpen(), -1);
    // Every value must read as its field's type before anything is written.
    std::vector<Record> values;
    values.reserve(records.size());
    // Phase one converts all records, reporting the index of the first refused one, before any
    // write.
    for (size_t i = 0; i < records.size(); ++i) {
        try {
            values.push_back(converted(records[i]));
        } catch (const db::DbError& e) {
            throw RecordRefused(e, static_cast<int>(i));
        }
    }
    db::Recordset& rs = *backend_->rs;
    std::vector<std::unique_ptr<Row>> added;
    added.reserve(values.size());
    // Declared outside the try so the handler knows which record failed. If all records were
    // written and the commit throws, current equals the count and -1 is reported.
    size_t current = 0;
    try {
        db::Transaction transaction(*backend_->db); // rolled back unless committed
        for (; current < values.size(); ++current) {
            rs.addNew();
            for (const auto& [field, v] : values[current])
                rs.setField(field, v);
            rs.update();
            auto row = std::make_unique<Row>();
            row->bookmark = rs.lastModified();
            row->values = readBack(row->bookmark);
            added.push_back(std::move(row));
        }
        transaction.commit();
    } catch (const db::DbError& e) {
        // Rolled back: the record set still lists the rows it added, but no row of this
        // control names them.
        dropEditBuffer(rs);
        throw RecordRefused(e, current < values.size() ? static_cast<int>(current) : -1);
    }
    // Rows join the control only after commit, so a failed batch leaves rows_ unchanged.
    const int first = recordCount();
    const int count = static_cast<int>(added.size());
    emit aboutToAppendRecords(first, count);
    for (auto& row : added)
        rows_.push_back(std::move(row));
    // With 5 records and the new record current (5), adding 2 gives first 5 and moves current_ to
    // 7, still the new record. A current_ of 2 stays 2.
    if (current_ >= first)
        current_ += count; // the new record being typed stays after the records
    emit recordsAppended(first, count);
}

void DataControl::cancelRow(int row) {
    Row* r = rowAt(row);
    if (!r || r->pending.isEmpty())
        return;
    r->pending.clear();
    emit rowChanged(row);
    if (row == current_)
        showBoundBoxes();
}

// The new record, rows out of range and a closed control are ignored without error.
void DataControl::deleteRow(int row) {
    if (row < 0 || row >= recordCount() || !backend_ || !backend_->rs)
        return;
    db::Recordset& rs = *backend_->rs;
    rs.setBookmark(rows_[row]->bookmark);
    // A refusal here throws before anything is erased, so rows_ stays unchanged.
    rs.deleteCurrent();
    rows_[row]->pending.clear(); // changes of a deleted record are never written
    emit aboutToRemoveRow(row);
    rows_.erase(rows_.begin() + row);
    emit rowRemoved(row);
    // With 4 records and the new record current (4), deleting a row leaves 3 records, and current_
    // drops to 3, still the new record.
    if (current_ > recordCount())
        current_ = recordCount();
    showBoundBoxes();
}

void DataControl::setCurrentRow(int row) {
    // Clamps to 0..recordCount(), so the new record can be made current. Pending changes are
    // neither written nor dropped.
    if (row < 0)
        row = 0;
    if (row > recordCount())
        row = recordCount();
    if (row == current_)
        return;
    current_ = row;
    showBoundBoxes();
    emit currentRowChanged(row);
}

void DataControl::bind(QLineEdit* box, const QString& field, bool showOnly) {
    if (!box)
        return;
    // Held through a QPointer, so a deleted box is skipped when the boxes are shown. A show-only
    // box is never connected to textChanged.
    bindings_.push_back({box, field});
    if (!showOnly)
        connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString&) {
            // showing_ is set while showBoundBoxes writes the boxes, so that text does not come
            // back as a pending change.
            if (!showing_)
                takeBoxText(box, field);
        });
    showBoundBoxes();
}

void DataControl::takeBoxText(QLineEdit* box, const QString& field) {
    const int f = fieldIndex(field);
    // An unknown field or a closed control ignores the typing.
    if (f < 0 || !open_)
        return;
    Row* r = rowAt(current_);
    if (!r)
        return;
    // Empty text becomes null, as in setText.
    const QVariant v = box->text().isEmpty() ? QVariant() : QVariant(box->text());
    const Converted c = convert(f, v);
    r->pending.insert(f, c.value ? *c.value : v);
    emit rowChanged(current_);
}

void DataControl::showBoundBoxes() {
    // Guards the textChanged handlers for the duration of the loop.
    showing_ = true;
    for (const Binding& b : bindings_) {
        if (!b.box)
            continue;
        // An unknown field gives index -1, which shows as empty text; a closed control blanks
        // every box.
        const QString t = open_ ? text(current_, fieldIndex(b.field)) : QString();
        // Writing only on a difference avoids a textChanged signal and keeps the caret where it
        // is.
        if (b.box->text() != t)
            b.box->setText(t);
    }
    showing_ = false;
}

} // namespace ovane::grid
