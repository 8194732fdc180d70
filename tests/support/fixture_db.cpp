/*
 * Builds the test database in a temporary folder and adds rows through the engine's parameterised
 * query definitions. The constructor either creates the file from the compiled-in schema script
 * or, for the earlier form, writes it directly through SQLite and then opens it with the engine.
 * Each add helper prepares one INSERT, binds its parameters by name, runs it, and reads the new
 * key from the connection's last inserted row id. That key is only right when it is read straight
 * after the insert, on the same connection.
 */
#include "fixture_db.h"

#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <stdexcept>

// The data files are compiled into a static library; this pulls them into the test program.
static void initDataResources() {
    Q_INIT_RESOURCE(ovane_data_files);
}

namespace ovane::test {

QString FixtureDb::schemaSql() {
    initDataResources();
    QFile file(QStringLiteral(":/data/schema.sql"));
    // A failed open means the resource was not linked into the test program; throwing stops the
    // fixture instead of building a database with no tables.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the compiled-in schema :/data/schema.sql is missing");
    return QString::fromUtf8(file.readAll());
}

QString FixtureDb::earlierSchemaSql() {
    QString sql = schemaSql();
    // Matches TEXT(50) or LONGTEXT only where it ends a column line, followed by an optional comma
    // and a newline. The lookahead keeps the comma and newline out of the match, so "Nom
    // TEXT(50),\n" becomes "Nom TEXT(50) COLLATE FRENCH_CI,\n".
    static const QRegularExpression textType(QStringLiteral("\\b(TEXT\\(50\\)|LONGTEXT)(?=,?\n)"));
    sql.replace(textType, QStringLiteral("\\1 COLLATE FRENCH_CI"));
    return sql;
}

void FixtureDb::createEarlierFile(const QString& path, const QString& sql) {
    sqlite3* h = nullptr;
    // The caller's statements are appended to the schema, so the tables exist before they run, all
    // as one script.
    const QByteArray script = (earlierSchemaSql() + sql).toUtf8();
    const bool made =
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK;
    // The collation is registered before the script runs because the script's COLLATE clauses name
    // it.
    if (made)
        db::registerCollations(h);
    char* error = nullptr;
    const bool ran =
        made && sqlite3_exec(h, script.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    // The error text is copied before it is freed and the handle closed. It prefers the script's
    // error, then the connection's own message, and only says "cannot open" when SQLite returned
    // no handle at all.
    const std::string message = error ? error : (h ? sqlite3_errmsg(h) : "cannot open");
    sqlite3_free(error);
    // Runs even after a failed open, because SQLite may hand back a handle then; closing a null
    // handle does nothing.
    sqlite3_close_v2(h);
    if (!ran)
        throw std::runtime_error("earlier-form file not made: " + message);
}

FixtureDb::FixtureDb(Form form) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the fixture database");
    path_ = QDir(dir_.path()).filePath(QStringLiteral("Ovane.mdb"));
    // The earlier form is written outside the engine first, then opened by it, so the opening sees
    // the file as earlier versions left it.
    if (form == Form::Earlier) {
        createEarlierFile(path_);
        db_ = db::Database::open(path_);
    } else {
        db_ = db::Database::create(path_, schemaSql());
    }
}

FixtureDb::~FixtureDb() = default;

namespace {
// The rowid of the most recent successful INSERT on this connection, which is the key the helpers
// return.
int lastKey(const db::Database& database) {
    return static_cast<int>(sqlite3_last_insert_rowid(database.handle()));
}
} // namespace

int FixtureDb::addTeacher(const QString& familyName, const QString& firstName) {
    auto q = db_->createQueryDef(
        "PARAMETERS n Text, p Text; INSERT INTO PROFESSEURS (Nom, Prénom) VALUES ([n], [p]);");
    q.setParameter("n", familyName);
    q.setParameter("p", firstName);
    q.execute();
    return lastKey(*db_);
}

void FixtureDb::addClass(const QString& idClasse, int idProf, const QString& idGpe) {
    auto q = db_->createQueryDef("PARAMETERS c Text, p Short, g Text; INSERT INTO CLASSES "
                                 "(id_classe, id_prof, id_gpe) VALUES ([c], [p], [g]);");
    q.setParameter("c", idClasse);
    q.setParameter("p", idProf);
    q.setParameter("g", idGpe);
    q.execute();
}

int FixtureDb::addPupil(const QString& familyName, const QString& firstName, const QDate& birth,
                        bool boy, const QString& idClasse, const QString& idGpe) {
    auto q = db_->createQueryDef(
        "PARAMETERS n Text, p Text, b DateTime, s Bit, c Text, g Text; INSERT INTO ELEVES (Nom, "
        "Prénom, [date de naissance], sexe, id_classe, id_gpe) VALUES ([n], [p], [b], [s], [c], "
        "[g]);");
    q.setParameter("n", familyName);
    q.setParameter("p", firstName);
    // An invalid date is bound as a null value, so the birth date field stays empty rather than
    // holding an invalid date.
    q.setParameter("b", birth.isValid() ? QVariant(birth) : QVariant());
    q.setParameter("s", boy);
    q.setParameter("c", idClasse);
    q.setParameter("g", idGpe);
    q.execute();
    return lastKey(*db_);
}

int FixtureDb::addMark(const QVariant& date, const QVariant& idMat, const QVariant& idProf,
                       const QVariant& idEleve, const QVariant& note) {
    auto q = db_->createQueryDef(
        "PARAMETERS d DateTime, m Short, p Short, e Long, n Double; INSERT INTO EXAMENS (date, "
        "id_mat, id_prof, id_eleve, note) VALUES ([d], [m], [p], [e], [n]);");
    q.setParameter("d", date);
    q.setParameter("m", idMat);
    q.setParameter("p", idProf);
    q.setParameter("e", idEleve);
    q.setParameter("n", note);
    q.execute();
    return lastKey(*db_);
}

} // namespace ovane::test
