#include "platform/db/database.h"

#include "platform/db/connection.h"
#include "platform/db/engine_messages.h"
#include "platform/db/file_modes.h"
#include "platform/db/schema_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

#include <sys/stat.h>

namespace ovane::db {

DbError::DbError(const QString& message, int code, const QString& engineMessage)
    : std::runtime_error(message.toStdString()), message_(message), engineMessage_(engineMessage),
      code_(code) {}

QString userMessage(const std::exception& e) {
    if (const auto* error = dynamic_cast<const DbError*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

namespace {

// The open databases, by canonical path. No threads run here (one user-interface thread).
std::map<QString, std::weak_ptr<Database>>& openDatabases() {
    static std::map<QString, std::weak_ptr<Database>> map;
    return map;
}

// The connections handed out lately, by the path exactly as the caller gave it.
std::map<QString, std::weak_ptr<Database>>& recentPaths() {
    static std::map<QString, std::weak_ptr<Database>> map;
    return map;
}

// The identity of a file on its disk; {0, 0} when it cannot be read.
std::pair<quint64, quint64> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

DbError openError(const QString& path, int code, const QString& engine) {
    return DbError(engineFailureMessage(code, path, engine), code, engine);
}

} // namespace

void Database::setBusyTimeout(int milliseconds) {
    busyTimeoutSetting() = milliseconds;
}

void Database::setBusyWaitNotifier(std::function<void(bool waiting)> notifier) {
    busyWaitNotifier() = std::move(notifier);
}

Database::Database(std::unique_ptr<Connection> conn) : conn_(std::move(conn)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& path) {
    // Fast path: the path names the very file (same device and inode) of a connection that
    // is still open, as it was found for this path before. One stat() instead of resolving
    // the canonical path.
    auto& recent = recentPaths();
    if (const auto it = recent.find(path); it != recent.end()) {
        if (auto db = it->second.lock()) {
            struct stat st {};
            if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                db->conn_->device == static_cast<quint64>(st.st_dev) &&
                db->conn_->inode == static_cast<quint64>(st.st_ino))
                return db;
        }
        recent.erase(it);
    }
    std::shared_ptr<Database> db = openByCanonicalPath(path);
    // Forget the paths of connections closed since, then remember this one.
    for (auto it = recent.begin(); it != recent.end();)
        it = it->second.expired() ? recent.erase(it) : std::next(it);
    recent[path] = db;
    return db;
}

namespace {

DbError missingFileError(const QString& path) {
    return DbError(QStringLiteral("Le fichier de données « %1 » est introuvable. Remettez-le à "
                                  "sa place (votre dernière copie de sauvegarde), ou lancez "
                                  "ovane-setup pour créer une base neuve.")
                       .arg(path),
                   SQLITE_CANTOPEN);
}

// A new connection to the database file `canonical`, with the program's settings; `path` is
// the name the caller gave, which the messages use.
std::unique_ptr<Connection> openConnection(const QString& path, const QString& canonical,
                                           std::pair<quint64, quint64> identity) {
    auto conn = std::make_unique<Connection>();
    conn->path = canonical;
    conn->device = identity.first;
    conn->inode = identity.second;
    const int rc = sqlite3_open_v2(canonical.toUtf8().constData(), &conn->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = conn->db ? QString::fromUtf8(sqlite3_errmsg(conn->db))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
        throw openError(path, conn->db ? sqlite3_extended_errcode(conn->db) : rc, engine);
    }
    // A file we may not write is opened for reading only by the engine: refused here, before
    // any change would fail.
    if (sqlite3_db_readonly(conn->db, "main") == 1)
        throw openError(path, SQLITE_READONLY, QString());
    sqlite3_extended_result_codes(conn->db, 1);
    registerCollations(conn->db);
    conn->installBusyHandler();
    try {
        // Reading the schema proves the file is a database we can reach; WAL lets other
        // readers and one writer share it.
        conn->exec("PRAGMA journal_mode = WAL");
        conn->exec("PRAGMA synchronous = NORMAL");
        conn->exec("PRAGMA foreign_keys = OFF");
        conn->loadSchemaNames();
    } catch (const DbError& e) {
        throw openError(path, e.code(), e.engineMessage());
    }
    return conn;
}

// The canonical path of an existing database file; throws DbError when it is missing.
QString existingFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw missingFileError(path);
    return info.canonicalFilePath();
}

// The engine would take an empty file for a new database and write one into it.
void refuseEmptyFile(const QString& path, const QString& canonical) {
    if (QFileInfo(canonical).size() == 0)
        throw DbError(emptyFileMessage(path), SQLITE_NOTADB);
}

QString columnText(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

// A program that ended mid-work (or one still at work) leaves its last writes in a side file,
// which the engine brings into the file at its next normal opening.
bool hasPendingWrites(const QString& canonical) {
    for (const char* suffix : {"-wal", "-journal"})
        if (QFileInfo(canonical + QLatin1String(suffix)).size() > 0)
            return true;
    return false;
}

// Checks every page of the file open on `conn` and lists its tables. Its failures name
// conn.path, the file the user knows.
QStringList checkedTables(Connection& conn) {
    sqlite3_extended_result_codes(conn.db, 1);
    registerCollations(conn.db); // the indexes of files of the earlier form name it
    {
        Statement check(conn, QStringLiteral("PRAGMA quick_check(1)"));
        if (check.step() && columnText(check.get(), 0) != u"ok")
            throw openError(conn.path, SQLITE_CORRUPT, columnText(check.get(), 0));
    }
    QStringList tables;
    Statement st(conn, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (st.step())
        tables << columnText(st.get(), 0);
    return tables;
}

// The file as it stands: read-only and immutable, so that the engine takes no lock, reads no
// side file and makes none.
QStringList checkAsItStands(const QString& path, const QString& canonical) {
    Connection conn;
    conn.path = path; // the name the messages use
    const QByteArray uri =
        QUrl::fromLocalFile(canonical).toEncoded(QUrl::FullyEncoded) + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &conn.db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        conn.fail();
    return checkedTables(conn);
}

// The file with its pending writes, as a normal opening would find it. Bringing those writes
// in changes the file, so the engine does it on a private copy. The side files are copied
// first: pages that another program moves into the file meanwhile are in their copies too.
QStringList checkWithPendingWrites(const QString& path, const QString& canonical) {
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ovane-check-XXXXXX"));
    if (!folder.isValid())
        throw DbError(QStringLiteral("Ovane n'a pas pu vérifier le fichier de données « %1 » : "
                                     "le dossier temporaire « %2 » est inaccessible ou plein.")
                          .arg(path, QDir::tempPath()),
                      SQLITE_CANTOPEN);
    const QString copy = folder.filePath(QStringLiteral("copie.db"));
    for (const char* suffix : {"-wal", "-journal", ""}) {
        QFile original(canonical + QLatin1String(suffix));
        if ((*suffix && !original.exists()) || original.copy(copy + QLatin1String(suffix)))
            continue;
        throw openError(path, SQLITE_CANTOPEN, original.errorString());
    }
    Connection conn; // closed before its folder goes
    conn.path = path;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &conn.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        conn.fail();
    return checkedTables(conn);
}

} // namespace

QStringList Database::checkFile(const QString& path) {
    const QString canonical = existingFile(path);
    refuseEmptyFile(path, canonical);
    return hasPendingWrites(canonical) ? checkWithPendingWrites(path, canonical)
                                       : checkAsItStands(path, canonical);
}

std::shared_ptr<Database> Database::openByCanonicalPath(const QString& path) {
    const QString canonical = existingFile(path);
    auto& open = openDatabases();
    const auto identity = fileIdentity(canonical);
    if (auto it = open.find(canonical); it != open.end()) {
        // The same file, unless it was deleted and made again since: then a new connection.
        auto db = it->second.lock();
        if (db && db->conn_->device == identity.first && db->conn_->inode == identity.second)
            return db;
        open.erase(it);
    }
    refuseEmptyFile(path, canonical);

    // Before the engine opens it: the side files it makes take the file's mode.
    narrowDatabaseFileModes(canonical);

    std::shared_ptr<Database> db(new Database(openConnection(path, canonical, identity)));
    db->upgradeEarlierForm();
    open[canonical] = db;
    return db;
}

std::shared_ptr<Database> Database::create(const QString& path, const QString& schemaSql) {
    if (QFileInfo::exists(path))
        throw DbError(
            QStringLiteral("Le fichier « %1 » existe déjà : il n'est pas remplacé.").arg(path),
            SQLITE_CANTOPEN);
    if (QString reason; !createDatabaseFile(path, &reason))
        throw DbError(
            QStringLiteral("Le fichier « %1 » ne peut pas être créé : %2").arg(path, reason),
            SQLITE_CANTOPEN);
    {
        Connection conn;
        conn.path = path;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &conn.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        try {
            if (rc != SQLITE_OK)
                conn.fail();
            registerCollations(conn.db);
            conn.exec("BEGIN");
            const QByteArray script = schemaSql.toUtf8();
            char* err = nullptr;
            if (sqlite3_exec(conn.db, script.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                const QString msg = QString::fromUtf8(err ? err : "?");
                sqlite3_free(err);
                throw DbError(
                    QStringLiteral("Le schéma de la base n'a pas pu être créé : %1").arg(msg),
                    sqlite3_extended_errcode(conn.db), msg);
            }
            conn.exec("COMMIT");
            conn.exec("PRAGMA journal_mode = WAL");
        } catch (...) {
            sqlite3_close_v2(conn.db);
            conn.db = nullptr;
            QFile::remove(path);
            throw;
        }
    }
    return open(path);
}

void Database::upgradeEarlierForm() {
    try {
        upgraded_ = rebuildWithoutTextCollation(*conn_);
        if (upgraded_)
            conn_->loadSchemaNames();
    } catch (const DbError& e) {
        upgradeError_ = QStringLiteral("Le fichier « %1 » n'a pas pu être mis au format SQLite "
                                       "standard (%2) ; il reste tel qu'il était.")
                            .arg(conn_->path, e.message());
    }
}

QString Database::path() const {
    return conn_->path;
}

sqlite3* Database::handle() const {
    return conn_->db;
}

QueryDef Database::createQueryDef(const QString& jetSql) {
    return QueryDef(shared_from_this(), jetSql);
}

std::unique_ptr<Recordset> Database::openRecordset(const QString& tableOrJetSql, RecordsetType type,
                                                   int options) {
    QString name = tableOrJetSql.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    const QString table = conn_->canonicalTable(name);
    if (!table.isEmpty()) {
        RecordsetSource source;
        source.table = table;
        return makeRecordset(shared_from_this(), std::move(source), type, options);
    }
    if (type == RecordsetType::Table)
        throw DbError(QStringLiteral("La table « %1 » n'existe pas.").arg(tableOrJetSql));
    QueryDef q(shared_from_this(), tableOrJetSql);
    return q.openRecordset(type, options);
}

void Database::execute(const QString& jetSql) {
    QueryDef q(shared_from_this(), jetSql);
    q.execute();
    recordsAffected_ = q.recordsAffected();
}

int Database::recordsAffected() const {
    return recordsAffected_;
}

void Database::beginTransaction() {
    conn_->exec("BEGIN IMMEDIATE");
}

void Database::commit() {
    conn_->commitOrUndo("COMMIT", "ROLLBACK");
}

void Database::rollback() {
    conn_->execQuietly("ROLLBACK"); // outside a transaction the engine refuses it: nothing to do
}

// --- Transaction ---

namespace {
const char* const kSavepoint = "SAVEPOINT ovane";
const char* const kRelease = "RELEASE ovane";
const char* const kUndoSavepoint = "ROLLBACK TO ovane; RELEASE ovane";
} // namespace

Transaction::Transaction(Database& db) : conn_(db.connection()) {
    outermost_ = sqlite3_get_autocommit(conn_.db) != 0;
    conn_.exec(outermost_ ? "BEGIN IMMEDIATE" : kSavepoint);
    open_ = true;
}

Transaction::~Transaction() {
    rollback();
}

void Transaction::commit() {
    if (!open_)
        throw DbError(QStringLiteral("La transaction est déjà terminée."));
    open_ = false;
    conn_.commitOrUndo(outermost_ ? "COMMIT" : kRelease, outermost_ ? "ROLLBACK" : kUndoSavepoint);
}

void Transaction::rollback() noexcept {
    if (!open_)
        return;
    open_ = false;
    // The engine may have rolled the whole transaction back by itself (a full disk): the
    // statement is then refused, and there is nothing left to undo.
    conn_.execQuietly(outermost_ ? "ROLLBACK" : kUndoSavepoint);
}

QStringList Database::tableNames() const {
    return conn_->tables;
}

QStringList Database::fieldNames(const QString& table) const {
    const QString t = conn_->canonicalTable(table);
    if (t.isEmpty())
        throw DbError(QStringLiteral("La table « %1 » n'existe pas.").arg(table));
    QStringList names;
    Statement st(*conn_, QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"));
    st.bind(1, t);
    while (st.step())
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return names;
}

QString Database::canonicalTableName(const QString& name) const {
    return conn_->canonicalTable(name);
}

// --- QueryDef ---

struct QueryDef::Impl {
    std::shared_ptr<Database> db;
    TranslatedSql query;
    std::vector<QVariant> values;
    std::vector<bool> set;
    int affected = 0;
    bool closed = false;

    void checkOpen() const {
        if (closed)
            throw DbError(QStringLiteral("La requête est fermée."));
    }
    void checkAllSet() const {
        for (size_t i = 0; i < set.size(); ++i)
            if (!set[i])
                throw DbError(QStringLiteral("Trop peu de paramètres : la valeur de « %1 » "
                                             "manque.")
                                  .arg(query.parameters[i].name));
    }
};

QueryDef::QueryDef(std::shared_ptr<Database> db, const QString& jetSql)
    : d_(std::make_unique<Impl>()) {
    d_->db = std::move(db);
    d_->query = d_->db->connection().translate(jetSql);
    d_->values.resize(d_->query.parameters.size());
    d_->set.assign(d_->query.parameters.size(), false);
}

QueryDef::~QueryDef() = default;
QueryDef::QueryDef(QueryDef&&) noexcept = default;
QueryDef& QueryDef::operator=(QueryDef&&) noexcept = default;

void QueryDef::setParameter(const QString& name, const QVariant& value) {
    d_->checkOpen();
    for (size_t i = 0; i < d_->query.parameters.size(); ++i) {
        const JetParameter& p = d_->query.parameters[i];
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            d_->values[i] = toStored(value, declaredTypeOf(p.type), p.name);
            d_->set[i] = true;
            return;
        }
    }
    throw DbError(QStringLiteral("La requête n'a pas de paramètre « %1 ».").arg(name));
}

int QueryDef::parameterCount() const {
    return static_cast<int>(d_->query.parameters.size());
}

QString QueryDef::parameterName(int index) const {
    if (index < 0 || index >= parameterCount())
        throw DbError(QStringLiteral("Paramètre %1 inexistant.").arg(index));
    return d_->query.parameters[static_cast<size_t>(index)].name;
}

std::unique_ptr<Recordset> QueryDef::openRecordset(RecordsetType type, int options) {
    d_->checkOpen();
    d_->checkAllSet();
    if (d_->query.kind != StatementKind::Select)
        throw DbError(QStringLiteral("Seule une requête SELECT s'ouvre en Recordset."));
    if (type == RecordsetType::Table)
        throw DbError(QStringLiteral("Une requête ne s'ouvre pas en Recordset de type table."));
    RecordsetSource source;
    source.query = d_->query;
    source.parameters = d_->values;
    return makeRecordset(d_->db, std::move(source), type, options);
}

void QueryDef::execute() {
    d_->checkOpen();
    d_->checkAllSet();
    if (d_->query.kind == StatementKind::Select)
        throw DbError(QStringLiteral("Une requête SELECT ne s'exécute pas : ouvrez-la en "
                                     "Recordset."));
    const Connection& conn = d_->db->connection();
    Transaction transaction(*d_->db);
    {
        Statement st(conn, d_->query.sql);
        for (size_t i = 0; i < d_->values.size(); ++i)
            st.bind(static_cast<int>(i + 1), d_->values[i]);
        st.run();
    }
    const int affected = sqlite3_changes(conn.db);
    transaction.commit();
    d_->affected = affected;
}

int QueryDef::recordsAffected() const {
    return d_->affected;
}

void QueryDef::close() {
    if (d_)
        d_->closed = true;
}

} // namespace ovane::db
