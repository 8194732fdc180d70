#pragma once

// The translator of the Jet SQL dialect into SQLite's.
//
// It handles: a leading "PARAMETERS name Type, ...;" clause (parameters become ?1, ?2, ... in
// their declared order, referenced as [name] or name, without regard to case); IsNull(x)
// (-1/0); True/False (-1/0); DISTINCTROW (distinct over the rows of the tables whose fields
// are selected); #m/d/yyyy# date literals; texts between double quotes; names between
// square brackets; DELETE field-list FROM; and table and field names in any case, spelled
// back as the schema spells them. Text fields that are compared or sorted (in WHERE, ON,
// HAVING, GROUP BY and ORDER BY) take the engine's text collation, kTextCollation.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ovane::db {

// The collation by which the engine compares and sorts texts, as the file's original engine
// did: in French order, case ignored, accents kept. Every connection of the engine registers
// it; no file declares it, so that other SQLite programs can read and write the file.
inline constexpr char kTextCollation[] = "FRENCH_CI";
// " COLLATE FRENCH_CI": what follows a text field that is compared or sorted.
QString collateText();

// The types a PARAMETERS clause may declare.
enum class JetType { Short, Long, Text, DateTime, Single, Double, Bit, Byte, Currency };

struct JetParameter {
    QString name; // as declared, brackets removed
    JetType type;
};

// A table named in a FROM clause.
struct TableRef {
    QString table; // as the schema spells it
    QString alias; // the name the statement uses for it (the table's name when no alias)
};

enum class StatementKind { Select, Delete, Insert, Update, Other };

struct TranslatedSql {
    QString sql; // the SQLite text
    std::vector<JetParameter> parameters;
    StatementKind kind = StatementKind::Other;
    // For a SELECT whose rows each come from one row of each table: the same statement with,
    // after its own columns, the rowid of each table of rowidTables; empty when its rows cannot
    // be traced back (DISTINCT, GROUP BY, aggregates, UNION, sub-queries in FROM).
    QString trackedSql;
    std::vector<TableRef> rowidTables;
    std::vector<TableRef> fromTables;
};

class JetTranslator {
public:
    // canonicalName maps a name of a table or field to its spelling in the schema (without
    // regard to case), or returns an empty text for a name the schema does not know.
    // isTextField tells whether a field, as the schema spells it, holds texts.
    explicit JetTranslator(std::function<QString(const QString&)> canonicalName = {},
                           std::function<bool(const QString&)> isTextField = {});

    // Translates one statement; throws DbError on a malformed PARAMETERS clause or literal.
    TranslatedSql translate(const QString& jetSql) const;

    // The SQLite text of a date (and time when there is one) as stored in the file.
    static QString isoDate(const QDate& date);
    static QString isoDateTime(const QDateTime& dateTime);

private:
    std::function<QString(const QString&)> canonicalName_;
    std::function<bool(const QString&)> isTextField_;
};

} // namespace ovane::db
