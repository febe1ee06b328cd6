#include "platform/ado/ado.h"
#include "platform/ado/tsql.h"
#include "platform/ado/statement_cache.h"
#include "platform/ado/each_row.h"
#include "platform/ado/stop_point.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>
#include <csignal>
#include <exception>
#include <optional>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ado {

namespace {
BackendConfig g_config;
StatementRecorder g_recorder;
int g_serial = 0;

// Set before the library starts, hence at load time; later it would be refused,
// harmlessly. SQLite's allocation statistics take a global mutex on every malloc
// and free (several hundred an order written) and nothing here reads them.
const bool g_sqliteConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

#ifdef __GLIBC__
// The allocator hands freed memory at the top of the heap back to the system as
// soon as it passes a few MiB; a batch over a large store frees and takes again
// tens of MiB (page caches of 64 MiB each, sorts, key lists), and every 4 KiB
// taken back is a page fault. Up to two page caches' worth stays with the process.
// Setting one threshold stops the allocator from raising the other as it goes, so
// blocks up to its own ceiling (32 MiB) are kept on the heap too: mapped afresh,
// a goods list built on each keystroke faulted in every page again.
const bool g_heapKept = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 128 << 20) == 1;
#endif

QString closedText() { return QStringLiteral("对象关闭时，不允许操作。"); }
} // namespace

void configure(const BackendConfig& cfg) { g_config = cfg; }
const BackendConfig& config() { return g_config; }
void setStatementRecorder(StatementRecorder r) { g_recorder = std::move(r); }

namespace {
int g_stopAfter = 0;   // setStopAfterCommit: commits left before the stop; 0: off
// Called after each durable commit; costs one test of a zero when off.
void committed() {
    if (g_stopAfter > 0 && --g_stopAfter == 0) ::raise(SIGKILL);
}
} // namespace
void setStopAfterCommit(int n) { g_stopAfter = n; }

void recordStatement(const QString& sql) {
    if (g_recorder) g_recorder(sql);
}

QString storeName(const QString& database) {
    QString key = database.trimmed().toLower();
    return g_config.stores.value(key, key);
}

QString storeFile(const QString& database) {
    return QDir(g_config.dataDir).filePath(storeName(database) + QStringLiteral(".sqlite"));
}

QHash<QString, QString> parseConnectionString(const QString& s) {
    QHash<QString, QString> out;
    int i = 0, n = s.size();
    while (i < n) {
        while (i < n && (s[i] == ';' || s[i].isSpace())) ++i;
        int eq = s.indexOf(QLatin1Char('='), i);
        if (eq < 0) break;
        QString key = s.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < n && s[i] == ' ') ++i;
        QString value;
        if (i < n && s[i] == '{') {
            ++i;
            while (i < n) {
                if (s[i] == '}') {
                    if (i + 1 < n && s[i + 1] == '}') { value += QLatin1Char('}'); i += 2; continue; }
                    ++i;
                    break;
                }
                value += s[i++];
            }
            while (i < n && s[i] != ';') ++i;
        } else {
            int semi = s.indexOf(QLatin1Char(';'), i);
            if (semi < 0) semi = n;
            value = s.mid(i, semi - i).trimmed();
            i = semi;
        }
        if (!key.isEmpty()) out.insert(key, value);
    }
    return out;
}

QString quoteConnValue(const QString& v) {
    bool needs = v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}')) ||
                 v.contains(QLatin1Char('=')) || (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
    if (!needs) return v;
    QString e = v;
    e.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + e + QLatin1Char('}');
}

namespace {
// FreeTDS (1.3) ends a braced value at the first "};" (or the closing brace at
// the end) and keeps "}}" as two braces, so a value goes in braces as it is; one
// holding "};" cannot be written at all and is refused rather than sent cut short.
QString freetdsConnValue(const QString& v) {
    bool needs = v.contains(QLatin1Char(';')) || v.startsWith(QLatin1Char('{')) ||
                 (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
    if (!needs) return v;
    if (v.contains(QLatin1String("};")))
        throw Error(QStringLiteral("连接字符串中的值含有 \"};\"，FreeTDS 驱动程序无法接受。"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}
} // namespace

// One QSqlDatabase per sqlite store, shared by every Connection on it, so two
// connections of one program never lock each other out of the same file.
struct Connection::Handle {
    QString name;
    QString key;
    int refs = 0;
    int depth = 0;
    Backend backend = Backend::Sqlite;
    sqlite3* raw = nullptr;      // sqlite: the driver's handle, for the kept statements
    StatementCache statements;   // sqlite only
};

namespace {
// Never destroyed: connections held by statics (the session record) may close
// during static destruction, after a function-local table would be gone.
QHash<QString, Connection::Handle*>& sqliteHandles() {
    static auto* h = new QHash<QString, Connection::Handle*>;
    return *h;
}

// Reads the schema, so a damaged file (truncated, overwritten) or an empty one
// (0 bytes: every store is built with a header) fails at the opening with the
// database's own text, not at the first statement of a window. A lock held by
// another program is waited for once, briefly; then the store is reported in use.
void checkStore(QSqlDatabase& db, const QString& file) {
    if (QFileInfo(file).size() == 0 && QFileInfo(file + QStringLiteral("-wal")).size() == 0)
        throw Error(QStringLiteral("数据库文件“%1”是空的（没有任何表）。").arg(file));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next()) {
        const QSqlError e = q.lastError();
        const QString trouble = sqlite::storeTrouble(e.nativeErrorCode().toInt(), file);
        if (!trouble.isEmpty()) throw Error(trouble + QLatin1Char('\n') + e.databaseText());
        throw Error(QStringLiteral("数据库文件“%1”无法读取：%2").arg(file, e.databaseText()));
    }
}
} // namespace

Connection::Connection() = default;
Connection::~Connection() {
    try { Close(); } catch (...) {}
}

void Connection::Open(const QString& connStr) {
    if (!connStr.isEmpty()) ConnectionString = connStr;
    if (h_) Close();
    auto attrs = parseConnectionString(ConnectionString);
    database_ = attrs.value(QStringLiteral("database"));
    if (database_.isEmpty()) database_ = attrs.value(QStringLiteral("initial catalog"));
    // "Driver={SQLite3};Database=<file>": a desktop database file, on any back end
    const bool sqliteFile = attrs.value(QStringLiteral("driver")).compare(QLatin1String("sqlite3"), Qt::CaseInsensitive) == 0;
    backend_ = sqliteFile ? Backend::Sqlite : g_config.backend;
    if (backend_ == Backend::Sqlite) {
        if (database_.isEmpty()) throw Error(QStringLiteral("[Microsoft][ODBC 驱动程序管理器] 未发现数据源名称并且未指定默认驱动程序"));
        QString file = QFileInfo(sqliteFile ? database_ : storeFile(database_)).absoluteFilePath();
        auto& hs = sqliteHandles();
        Handle* h = hs.value(file);
        if (!h) {
            if (!QFileInfo::exists(file))
                throw Error(QStringLiteral("无法打开数据库 \"%1\"。登录失败。（文件“%2”不存在）").arg(database_, file));
            h = new Handle;
            h->name = QStringLiteral("ado_sqlite_%1").arg(++g_serial);
            h->key = file;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), h->name);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_config.openBusyTimeoutMs));
            std::optional<Error> err;
            if (!db.open()) {
                err = databaseError(db.lastError().text());
            } else {
                try {
                    checkStore(db, file);
                } catch (const Error& e) {
                    err = e;
                }
            }
            if (err) {
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(h->name);
                delete h;
                throw *err;
            }
            QVariant v = db.driver()->handle();
            if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
                sqlite3* raw = *static_cast<sqlite3* const*>(v.constData());
                if (raw) {
                    tsql::registerFunctions(raw);
                    sqlite3_busy_timeout(raw, g_config.busyTimeoutMs);
                }
                h->raw = raw;
            }
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
            // SQLite's default page cache (2 MiB) spills a large transaction to the
            // journal and reads it back; a batch job over 100,000 orders then runs
            // several times slower. 64 MiB is a ceiling, taken only as pages are used.
            q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
            // Sorts and the key sets of "in (...)" stay in memory.
            q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
            hs.insert(file, h);
        }
        ++h->refs;
        h_ = h;
    } else {
        // The system writes "Driver={sql server}"; here the installation names the driver.
        QString driver = attrs.value(QStringLiteral("driver"));
        if (!g_config.odbcDriver.isEmpty()) driver = g_config.odbcDriver;
        const bool freetds = driver.contains(QLatin1String("freetds"), Qt::CaseInsensitive);
        auto value = [freetds](const QString& v) { return freetds ? freetdsConnValue(v) : quoteConnValue(v); };
        QString cs;
        for (auto it = attrs.cbegin(); it != attrs.cend(); ++it) {
            if (it.key() == QLatin1String("driver") || it.key() == QLatin1String("provider")) continue;
            if (it.key() == QLatin1String("server")) {
                // SQL Server writes host,port; FreeTDS takes them apart
                QString server = it.value();
                int comma = server.indexOf(QLatin1Char(','));
                if (comma > 0) {
                    cs += QStringLiteral("Server=") + value(server.left(comma)) + QStringLiteral(";Port=") +
                          value(server.mid(comma + 1).trimmed()) + QLatin1Char(';');
                    continue;
                }
            }
            cs += it.key() + QLatin1Char('=') + value(it.value()) + QLatin1Char(';');
        }
        cs = QStringLiteral("Driver={") + driver + QStringLiteral("};") + cs;
        auto* h = new Handle;
        h->backend = Backend::Odbc;
        h->name = QStringLiteral("ado_odbc_%1").arg(++g_serial);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), h->name);
        db.setDatabaseName(cs);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(ConnectionTimeout));
        if (!db.open()) {
            const Error err = databaseError(db.lastError().text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(h->name);
            delete h;
            throw err;
        }
        h->refs = 1;
        h_ = h;
    }
}

void Connection::Close() {
    if (!h_) return;
    while (ownDepth_ > 0) {
        try { RollbackTrans(); } catch (...) { break; }
    }
    ownDepth_ = 0;
    Handle* h = h_;
    h_ = nullptr;
    if (--h->refs > 0) return;
    if (h->backend == Backend::Sqlite) sqliteHandles().remove(h->key);
    h->statements.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(h->name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(h->name);
    delete h;
}

bool Connection::IsOpen() const { return h_ != nullptr; }
QString Connection::handleName() const { return h_ ? h_->name : QString(); }

void Connection::requireOpen() const {
    if (!h_) throw Error(closedText());
}

Error storeError(const Connection& c, const QSqlError& e) {
    if (c.backend() != Backend::Sqlite || !c.IsOpen()) return databaseError(e.text());
    return sqlite::storeError(e.nativeErrorCode().toInt(), c.db().databaseName(), e.text());
}

QSqlDatabase Connection::db() const {
    requireOpen();
    return QSqlDatabase::database(h_->name, false);
}

BatchCheckpoint::BatchCheckpoint(Connection& c) : c_(c) {
    if (!c_.h_ || !c_.h_->raw) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(c_.h_->raw, "PRAGMA wal_autocheckpoint", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        autoPages_ = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (autoPages_ > 0) sqlite3_wal_autocheckpoint(c_.h_->raw, 0);
    else autoPages_ = -1;   // already off: leave it so
}

BatchCheckpoint::~BatchCheckpoint() {
    if (autoPages_ < 0 || !c_.h_ || !c_.h_->raw) return;
    sqlite3_wal_checkpoint_v2(c_.h_->raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(c_.h_->raw, autoPages_);
}

IndexSetAside::IndexSetAside(Connection& c, const QString& index) : c_(c), exceptions_(std::uncaught_exceptions()) {
    if (!c_.h_ || !c_.h_->raw || c_.transactionDepth() == 0 || sqlite3_get_autocommit(c_.h_->raw)) return;
    sqlite3_stmt* st = nullptr;
    const QByteArray name = index.toUtf8();
    QString definition;
    if (sqlite3_prepare_v2(c_.h_->raw, "select sql from sqlite_master where type='index' and name=?", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) == SQLITE_TEXT)
        definition = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (definition.isEmpty()) return;   // no such index, or one the store made itself
    const QString drop = QStringLiteral("drop index \"") + QString(index).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                         QLatin1Char('"');
    // the store's own words, never sent to SQL Server: not handed to the recorder
    if (sqlite3_exec(c_.h_->raw, drop.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) definition_ = definition;
}

IndexSetAside::~IndexSetAside() {
    if (!active() || std::uncaught_exceptions() > exceptions_) return;   // the rollback brings it back
    try { done(); } catch (...) {}
}

void IndexSetAside::done() {
    if (!active()) return;
    const QString definition = std::exchange(definition_, QString());
    c_.requireOpen();
    char* message = nullptr;
    if (sqlite3_exec(c_.h_->raw, definition.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw databaseError(text);
    }
}

QString Connection::translate(const QString& sql) const {
    if (backend_ == Backend::Odbc) return sql;
    return tsql::translateOne(sql);
}

int Connection::Execute(const QString& sql) { return Execute(sql, {}); }

namespace {
QVariant normalised(const QVariant& v) {
    // dates read back from a server arrive as QDateTime; the system reads them as text
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

// A statement's run as the readers see it on either back end.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool next() = 0;                 // to the next row (the first on the first call)
    virtual QVariant value(int i) const = 0;
    virtual int columns() const = 0;
    virtual QStringList names() const = 0;   // the columns' names, in order
    virtual int affected() const = 0;        // rows the last insert/update/delete of the handle changed
};

class OdbcCursor final : public Cursor {
public:
    explicit OdbcCursor(QSqlQuery& q) : q_(q), rec_(q.record()) {}
    bool next() override { return q_.next(); }
    QVariant value(int i) const override { return q_.value(i); }
    int columns() const override { return rec_.count(); }
    QStringList names() const override {
        QStringList out;
        for (int i = 0; i < rec_.count(); ++i) out << rec_.fieldName(i);
        return out;
    }
    int affected() const override { return q_.numRowsAffected(); }
private:
    QSqlQuery& q_;
    QSqlRecord rec_;
};

// On sqlite the first step runs before the reader looks (as the driver does), so
// a statement that writes has written, and an error is thrown, before any reading.
class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3* db, const StatementCache::Use& use) : db_(db), st_(use.stmt()), use_(use) {}
    // Steps once; false when the statement failed (`error()` tells it).
    bool start() { return step(); }
    const Error& error() const { return error_; }
    bool next() override {
        if (pending_) { pending_ = false; return row_; }
        if (!row_) return false;
        if (!step()) throw error_;
        return row_;
    }
    QVariant value(int i) const override { return row_ ? sqlite::column(st_, i) : QVariant(); }
    int columns() const override { return sqlite3_column_count(st_); }
    QStringList names() const override { return use_.names(); }
    int affected() const override { return sqlite3_changes(db_); }
private:
    sqlite3* db_;
    sqlite3_stmt* st_;
    const StatementCache::Use& use_;
    bool row_ = false, pending_ = true;
    Error error_{QString()};
    bool step() {
        const int rc = sqlite3_step(st_);
        row_ = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        error_ = sqlite::error(db_, "Unable to fetch row");
        return false;
    }
};

// Runs a statement with its values bound by position and hands its cursor to
// `read`. On sqlite the prepared statement is kept for the next run of the same
// text; it is reset afterwards, so it holds no lock.
template <class Read>
void run(Connection::Handle* h, Backend backend, const QString& text, const QVariantList& params, Read read) {
    requireStorableValues(params);
    if (backend != Backend::Sqlite) {
        QSqlQuery q(QSqlDatabase::database(h->name, false));
        q.setForwardOnly(true);
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(text);
        } else {
            ok = q.prepare(text);
            for (const QVariant& p : params) q.addBindValue(driverValue(p));
            ok = ok && q.exec();
        }
        if (!ok) throw databaseError(q.lastError().text());
        OdbcCursor c(q);
        read(c);
        return;
    }
    sqlite::TextBuffer texts(params);   // before `use`: its texts stay until the run's reset
    StatementCache::Use use = h->statements.get(h->raw, text);
    sqlite3_stmt* st = use.stmt();
    // A kept statement is bound afresh at every position: no values at all leave
    // NULL, as a statement run afresh does.
    const int expected = sqlite3_bind_parameter_count(st);
    if (!params.isEmpty() && params.size() != expected)
        throw databaseError(QStringLiteral("Parameter count mismatch"));   // the driver's words for it
    static const QVariant null;
    for (int i = 0; i < expected; ++i) {
        // by reference: a text is bound in place, so it must be the caller's value, not a copy
        const QVariant& value = i < params.size() ? params[i] : null;
        if (sqlite::bind(st, i + 1, value, &texts) != SQLITE_OK) {
            const Error err = sqlite::error(h->raw, "Unable to bind parameters");
            h->statements.drop(text);
            throw err;
        }
    }
    SqliteCursor c(h->raw, use);
    if (!c.start()) {
        const Error err = c.error();
        h->statements.drop(text);
        throw err;
    }
    read(c);
}

// A statement of the transaction frame (begin, commit, savepoints) on sqlite:
// kept prepared like the others; the error text is the driver's.
void runFrame(Connection::Handle* h, const QString& text) {
    run(h, Backend::Sqlite, text, {}, [](Cursor&) {});
}
} // namespace

int Connection::Execute(const QString& sql, const QVariantList& params) {
    requireOpen();
    recordStatement(sql);
    QStringList parts = backend_ == Backend::Sqlite ? tsql::translate(sql) : QStringList{sql};
    int affected = 0;
    for (const QString& one : parts)
        run(h_, backend_, one, params, [&](Cursor& c) {
            const int n = c.affected();
            if (n > 0) affected += n;
        });
    if (h_->depth == 0) committed();   // a statement outside a transaction commits on its own
    return affected;
}

QVariant Connection::runOwn(const QString& sql, const QVariantList& params) {
    requireOpen();
    if (backend_ != Backend::Sqlite) throw Error(QStringLiteral("runOwn: sqlite only"));
    run(h_, backend_, sql, params, [](Cursor&) {});
    return QVariant(qlonglong(sqlite3_last_insert_rowid(h_->raw)));
}

QVariant Connection::Scalar(const QString& sql) { return Scalar(sql, {}); }

QVariant Connection::Scalar(const QString& sql, const QVariantList& params) {
    requireOpen();
    recordStatement(sql);
    QVariant v;
    run(h_, backend_, translate(sql), params, [&](Cursor& c) {
        if (c.next()) v = c.value(0);
    });
    return v;
}

Rows Connection::Select(const QString& sql, const QVariantList& params) {
    requireOpen();
    recordStatement(sql);
    Rows out;
    run(h_, backend_, translate(sql), params, [&](Cursor& c) {
        const int n = c.columns();
        out.names = c.names();
        while (c.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) {
                QVariant v = c.value(i);
                row.push_back(v.typeId() == QMetaType::QDateTime ? normalised(v) : std::move(v));
            }
            out.rows.push_back(std::move(row));
        }
    });
    return out;
}

int Rows::column(const QString& name) const {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {
// Commit and rollback each close one level, and only a level this connection opened.
void leaveLevel(int& depth, int& ownDepth) {
    if (depth == 0 || ownDepth == 0) throw Error(QStringLiteral("没有活动的事务。"));
    --depth;
    --ownDepth;
}
} // namespace

void Connection::BeginTrans() {
    requireOpen();
    if (h_->backend == Backend::Sqlite) {
        runFrame(h_, h_->depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT sp%1").arg(h_->depth));
    } else {
        QSqlDatabase d = db();
        QSqlQuery q(d);
        if (h_->depth == 0 && !d.transaction()) throw databaseError(d.lastError().text());
        if (h_->depth > 0 && !q.exec(QStringLiteral("SAVE TRANSACTION sp%1").arg(h_->depth))) throw databaseError(q.lastError().text());
    }
    ++h_->depth;
    ++ownDepth_;
}

void Connection::CommitTrans() {
    requireOpen();
    leaveLevel(h_->depth, ownDepth_);
    if (h_->backend == Backend::Sqlite) {
        runFrame(h_, h_->depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(h_->depth));
        if (h_->depth == 0) committed();
        return;
    }
    QSqlDatabase d = db();
    if (h_->depth == 0 && !d.commit()) throw databaseError(d.lastError().text());
    if (h_->depth == 0) committed();
}

void Connection::RollbackTrans() {
    requireOpen();
    leaveLevel(h_->depth, ownDepth_);
    if (h_->backend == Backend::Sqlite) {
        if (h_->depth == 0) {
            runFrame(h_, QStringLiteral("ROLLBACK"));
        } else {
            runFrame(h_, QStringLiteral("ROLLBACK TO sp%1").arg(h_->depth));
            runFrame(h_, QStringLiteral("RELEASE sp%1").arg(h_->depth));
        }
        return;
    }
    QSqlDatabase d = db();
    QSqlQuery q(d);
    const bool ok = h_->depth == 0 ? d.rollback() : q.exec(QStringLiteral("ROLLBACK TRANSACTION sp%1").arg(h_->depth));
    if (!ok) throw databaseError(d.lastError().text());
}

int Connection::transactionDepth() const { return h_ ? h_->depth : 0; }

void eachRow(Connection& c, const QString& sql, const QVariantList& params, const std::function<void(const QVariantList& row)>& row) {
    if (!c.IsOpen()) throw Error(closedText());
    recordStatement(sql);
    // the connection's shared handle, found by its name (sqlite: with its kept statements)
    Connection::Handle* h = nullptr;
    Connection::Handle odbc;
    if (c.backend() == Backend::Sqlite) {
        for (Connection::Handle* x : std::as_const(sqliteHandles()))
            if (x->name == c.handleName()) h = x;
        if (!h) throw Error(closedText());
    } else {
        odbc.name = c.handleName();
        odbc.backend = Backend::Odbc;
        h = &odbc;
    }
    run(h, c.backend(), c.translate(sql), params, [&](Cursor& cur) {
        const int n = cur.columns();
        QVariantList values(n);
        while (cur.next()) {
            for (int i = 0; i < n; ++i) {
                QVariant v = cur.value(i);
                values[i] = v.typeId() == QMetaType::QDateTime ? normalised(v) : std::move(v);
            }
            row(values);
        }
    });
}

} // namespace ado
