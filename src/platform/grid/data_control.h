#pragma once

// The record-bound data control: a database path and an SQL record source, opened as an
// updatable record set, the rows read once and kept in grid order, a current row, the
// pending changes of rows, and text boxes bound to fields of the current row.
//
// Rows are numbered from 0 in the record source's order; the row after the last record
// (recordCount()) is the new record being typed, written as an added record.

#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace ovane::grid {

// How a field's value reads from and turns into text.
enum class FieldKind { Text, Integer, Real, Boolean, Date };

// The text conversions of dates and numbers the grid and bound boxes use. The program
// installs its own regional ones (setConversions); the defaults read and write dates day
// first ("dd/MM/yyyy") and numbers with ".".
struct Conversions {
    std::function<std::optional<QDate>(const QString&)> parseDate;
    std::function<QString(const QDate&)> formatDate;
    std::function<std::optional<double>(const QString&)> parseNumber;
    std::function<QString(double)> formatNumber;
};
void setConversions(const Conversions& conversions);
const Conversions& conversions();

// The refusal of addRecords: the engine's or a conversion's message, and the index of the
// record refused (-1 when the commit was).
class RecordRefused : public db::DbError {
public:
    RecordRefused(const db::DbError& error, int record) : db::DbError(error), record_(record) {}
    int record() const { return record_; }

private:
    int record_;
};

// Refusals: every operation that reads or writes the database throws the engine's DbError (or
// one whose message says which value does not convert); the control keeps no error of its own.
class DataControl : public QObject {
    Q_OBJECT
public:
    // The engine's option that lets the fields of a join be written (each to its table).
    static constexpr int dbInconsistent = 16;

    // `name`, the control's name, is its object name (as for the form controls).
    explicit DataControl(QObject* parent = nullptr, const QString& name = {});
    ~DataControl() override;

    void setDatabaseName(const QString& path) { databaseName_ = path; }
    QString databaseName() const { return databaseName_; }
    // The SQL record source (the engine's dialect; a PARAMETERS clause may lead it).
    void setRecordSource(const QString& sql) { recordSource_ = sql; }
    QString recordSource() const { return recordSource_; }
    void setOptions(int options) { options_ = options; }
    // A value for a parameter the record source declares (matched without regard to case).
    void setParameter(const QString& name, const QVariant& value);

    // Opens the record set and reads its rows; the current row becomes row 0 (or the new
    // record when there is none). Throws DbError when the engine refuses: the control is then
    // closed, with no row.
    void refresh();
    bool isOpen() const { return open_; }

    int recordCount() const { return static_cast<int>(rows_.size()); }
    QStringList fieldNames() const { return fields_; }
    // Index of a field by name, without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;
    FieldKind fieldKind(int field) const;
    bool fieldUpdatable(int field) const;

    // The value of a field of a row, pending changes included (a text that could not be
    // converted stays a text until the row is written).
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const { return value(row, fieldIndex(field)); }
    // The value as the grid and bound boxes show it: dates "dd/MM/yyyy", truth values -1/0,
    // numbers with ".".
    QString text(int row, int field) const;
    // Sets a field of a row from a text or a value, as a pending change of that row.
    void setText(int row, int field, const QString& text);
    void setValue(int row, int field, const QVariant& value);

    // True when the row holds changes not yet written.
    bool isDirty(int row) const;
    // Writes the pending changes of a row to its table(s): an edit for a record, an add for
    // the new record; nothing when there is nothing to write. Throws DbError when the control
    // is not open or the engine or a conversion refuses; the changes then stay pending.
    void writeRow(int row);
    // Drops the pending changes of a row.
    void cancelRow(int row);
    // Adds records after the last one (before the new record being typed), in one
    // transaction: all of them are written, or none. Each record is a list of (field, value)
    // pairs, values as setValue takes them. Throws RecordRefused when the control is not open,
    // a value does not convert or the engine refuses.
    using Record = std::vector<std::pair<int, QVariant>>;
    void addRecords(const std::vector<Record>& records);
    // Deletes a record; a row that is no record (the new record) is left alone. Throws DbError
    // when the engine refuses.
    void deleteRow(int row);

    int currentRow() const { return current_; }
    // Makes `row` current without writing anything (the grid writes the row it leaves).
    void setCurrentRow(int row);
    // Writes the current row when it holds changes (as writeRow).
    void writePending() { writeRow(current_); }

    // Binds a text box to a field of the current row: it shows the field; unless showOnly,
    // text set in it (by the user or by code) becomes a pending change of the current row.
    void bind(QLineEdit* box, const QString& field, bool showOnly = false);

signals:
    void aboutToReset();
    void rowsReset();
    void rowChanged(int row);
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    // Records added by addRecords at rows first to first + count - 1.
    void aboutToAppendRecords(int first, int count);
    void recordsAppended(int first, int count);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);

private:
    struct Row;
    struct Binding {
        QPointer<QLineEdit> box;
        QString field;
    };
    struct Backend;
    // Forgets the record set, its fields and its rows: the control is closed, with no row.
    void close();
    // The database and the record set of the record source, its parameters given.
    std::unique_ptr<Backend> openRecordSource() const;
    void readFields(const db::Recordset& rs);
    void readRows(db::Recordset& rs);
    Row* rowAt(int row);
    const Row* rowAt(int row) const;
    void showBoundBoxes();
    // Takes what a box shows as a pending change of the current row's field, as typing in a
    // bound box does. The box itself is left alone, so typing goes on at the caret (a value
    // set with setText is shown back in its own format).
    void takeBoxText(QLineEdit* box, const QString& field);
    // A value read as its field's type, or the reason it cannot be.
    struct Converted {
        std::optional<QVariant> value;
        QString error;
    };
    Converted convert(int field, const QVariant& v) const;
    // The pending values of a record read as their fields' types; throws DbError for one that
    // cannot be, before anything is written.
    Record converted(const Record& values) const;
    // The row just added or changed through the record set, read back from it.
    std::vector<QVariant> readBack(qint64 bookmark);

    QString databaseName_;
    QString recordSource_;
    int options_ = 0;
    QHash<QString, QVariant> parameters_;
    bool open_ = false;
    QStringList fields_;
    std::vector<FieldKind> kinds_;
    std::vector<bool> updatable_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::unique_ptr<Row> newRow_;
    int current_ = 0;
    std::vector<Binding> bindings_;
    bool showing_ = false;
    std::unique_ptr<Backend> backend_;
};

} // namespace ovane::grid
