#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace ovane::test {

// A fresh Ovane.mdb built from the compiled-in schema (":/data/schema.sql") in a temporary
// folder, removed with the object. The helpers add rows and return the engine's keys.
class FixtureDb {
public:
    // Current: built from the schema. Earlier: made in the form files had before the engine
    // applied its text rule itself (createEarlierFile), then opened, which rebuilds it.
    enum class Form { Current, Earlier };
    explicit FixtureDb(Form form = Form::Current);
    ~FixtureDb();

    // Full path of the database file (".../Ovane.mdb").
    QString path() const { return path_; }
    // The folder that holds it.
    QString folder() const { return dir_.path(); }
    std::shared_ptr<db::Database> db() const { return db_; }

    // PROFESSEURS row; returns id_prof.
    int addTeacher(const QString& familyName, const QString& firstName);
    // CLASSES row.
    void addClass(const QString& idClasse, int idProf, const QString& idGpe = "a");
    // ELEVES row; returns id_eleve.
    int addPupil(const QString& familyName, const QString& firstName, const QDate& birth, bool boy,
                 const QString& idClasse, const QString& idGpe = "a");
    // EXAMENS row; any value may be a null QVariant (an empty field); returns id_exam.
    int addMark(const QVariant& date, const QVariant& idMat, const QVariant& idProf,
                const QVariant& idEleve, const QVariant& note);

    // The schema script as compiled in.
    static QString schemaSql();
    // The schema as files made by earlier versions declared it: every text field with the
    // engine's own collation FRENCH_CI (and so the indexes on those fields).
    static QString earlierSchemaSql();
    // Makes a file of that earlier form at `path` and runs `sql` on it, through SQLite with
    // the engine's collation but not through the engine, whose opening would rebuild it.
    static void createEarlierFile(const QString& path, const QString& sql = {});

private:
    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<db::Database> db_;
};

} // namespace ovane::test
