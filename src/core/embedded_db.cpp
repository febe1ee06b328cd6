#include "core/embedded_db.h"
#include "core/settings.h"
#include "core/store_file.h"
#include "platform/ado/ado.h"
#include "platform/ado/statement_cache.h"
#include "platform/ado/tsql.h"

#include <QSqlDriver>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>
#include <sqlite3.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace core {

QStringList databaseRoles() {
    return {QStringLiteral("cloud"), QStringLiteral("server"), QStringLiteral("shop"), QStringLiteral("exchange"),
            QStringLiteral("local")};
}

QString databaseForRole(const QString& role) {
    const Settings& s = settings();
    if (role == QLatin1String("cloud")) return s.cloudDatabase;
    if (role == QLatin1String("server")) return s.serverDatabase;
    if (role == QLatin1String("exchange")) return s.exchangeDatabase;
    if (role == QLatin1String("local")) return s.localDatabase;
    return s.demoShopDatabase;
}

namespace {
QStringList splitStatements(const QString& text) {
    // statements end with ';' at the end of a line; quotes never span files' lines here
    QStringList out;
    QString cur;
    bool inQuote = false;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (!inQuote && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            while (i < text.size() && text[i] != '\n') ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == '\'') inQuote = !inQuote;
        if (c == ';' && !inQuote) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

QStringList filesOf(const QString& dir) {
    QStringList out;
    QDir d(dir);
    for (const QString& f : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) out << d.filePath(f);
    return out;
}

// SQL Server compares text without regard to case; so do the embedded stores.
QString nocase(const QString& ddl) {
    static const QRegularExpression re(QStringLiteral(R"(\bTEXT\b(?!\s+COLLATE))"), QRegularExpression::CaseInsensitiveOption);
    if (!ddl.trimmed().startsWith(QLatin1String("create table"), Qt::CaseInsensitive) &&
        !ddl.trimmed().startsWith(QLatin1String("alter table"), Qt::CaseInsensitive))
        return ddl;
    QString s = ddl;
    s.replace(re, QStringLiteral("TEXT COLLATE NOCASE"));
    return s;
}

// "alter table T add column C ...": files of several subsystems may add the same
// column to a shared table, so a column the table already has is not added again.
bool columnAlreadyThere(QSqlDatabase& db, const QString& statement) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*alter\s+table\s+\[?(\w+)\]?\s+add\s+(?:column\s+)?\[?(\w+)\]?)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch()) return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select name from pragma_table_info('%1')").arg(m.captured(1)))) return false;
    while (q.next())
        if (q.value(0).toString().compare(m.captured(2), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

QStringList schemaStatements(const QStringList& roles, bool demo) {
    QString base = settings().schemaDir;
    QStringList dirs;
    bool needShared = roles.contains(QStringLiteral("cloud")) || roles.contains(QStringLiteral("server"));
    // the local databases of the synchronisation hold the shared tables too (no demo rows)
    if (needShared || roles.contains(QStringLiteral("local"))) dirs << QStringLiteral("schema/shared");
    for (const QString& r : roles) dirs << QStringLiteral("schema/") + r;
    if (demo) {
        if (needShared) dirs << QStringLiteral("demo/shared");
        for (const QString& r : roles) dirs << QStringLiteral("demo/") + r;
    }
    QStringList out;
    for (const QString& d : dirs) {
        for (const QString& f : filesOf(QDir(base).filePath(d))) {
            QFile file(f);
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QString& st : splitStatements(QString::fromUtf8(file.readAll()))) out << nocase(st);
        }
    }
    return out;
}

StoreFile::StoreFile(const QString& file, const QString& connection, int busyMs) : name(connection) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    if (busyMs > 0) db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    if (!db.open()) return;
    QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        ado::tsql::registerFunctions(*static_cast<sqlite3* const*>(h.constData()));
}

StoreFile::~StoreFile() {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void StoreFile::requireOpen() const {
    if (!db.isOpen()) throw ado::Error(db.lastError().text());
}

namespace {
// The database's own words only: the statement goes to the log, never into a
// message a user reads.
StoreError statementError(const QSqlError& e, const QString& sql) {
    qWarning().noquote() << "store statement failed:" << e.text() << '\n' << sql;
    return StoreError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt());
}

// The words of a failure on a store: what it means said first when the store
// itself failed (in use, a full disk, a folder refusing writing), in the words
// the rest of the program uses, then the database's own.
QString failureWords(const ado::Error& e, const QString& file) {
    if (const auto* s = dynamic_cast<const StoreError*>(&e)) return ado::sqlite::withTrouble(s->code, file, e.text());
    return e.text();
}

} // namespace

QString storeTroubleWords(const ado::Error& e, const QString& file) {
    const auto* s = dynamic_cast<const StoreError*>(&e);
    return s && !ado::sqlite::storeTrouble(s->code, file).isEmpty() ? ado::sqlite::withTrouble(s->code, file, e.text()) : QString();
}

namespace {
// Failures of the store rather than of a statement.
bool storeItselfFailed(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_NOMEM:
    case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_CORRUPT: case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}
} // namespace

void StoreFile::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else if ((ok = q.prepare(sql))) {
        for (const QVariant& v : values) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) throw statementError(q.lastError(), sql);
}

QList<QVariantList> StoreFile::rows(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw statementError(q.lastError(), sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw statementError(q.lastError(), sql);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
        out << row;
    }
    return out;
}

void StoreFile::rollback() { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); }

void StoreFile::copyInto(const QString& path) {
    exec(QStringLiteral("vacuum into ?"), {path});
}

namespace {
std::function<void()> g_storeStep;
void step() {
    if (g_storeStep) g_storeStep();
}

QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Every statement in one transaction, the step hook after each.
void runSchema(StoreFile& setup, const QStringList& statements) {
    for (const QString& st : statements) {
        if (columnAlreadyThere(setup.db, st)) {
            step();
            continue;
        }
        QString s = st;
        // demo rows written in T-SQL style go through the same translator
        if (!s.startsWith(QLatin1String("create"), Qt::CaseInsensitive) &&
            !s.startsWith(QLatin1String("alter"), Qt::CaseInsensitive)) {
            ado::Connection dummy;
            s = dummy.translate(s);
        }
        QSqlQuery q(setup.db);
        if (!q.exec(s)) throw statementError(q.lastError(), st);
        step();
    }
}

// A file that only its owner may read or write, made empty (SQLite takes an empty
// file as an empty database and gives its journals the file's mode).
void createPrivateFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ado::Error(QStringLiteral("无法创建数据库文件“%1”：%2").arg(file, f.errorString()));
}

// --- The schema's objects and a store's --------------------------------------

struct Column {
    QString name;
    QString def;             // as the table's statement writes it, name first
    bool generated = false;
};
struct Table {
    QString name, sql;
    QList<Column> columns;
    const Column* column(const QString& n) const {
        for (const Column& c : columns)
            if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }
};
struct Index {
    QString name, sql;
};
struct Objects {
    QList<Table> tables;
    QList<Index> indexes;
    const Table* table(const QString& n) const {
        for (const Table& t : tables)
            if (t.name.compare(n, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }
    const Index* index(const QString& n) const {
        for (const Index& i : indexes)
            if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }
    int count() const {
        int n = int(tables.size() + indexes.size());
        for (const Table& t : tables) n += int(t.columns.size());
        return n;
    }
};

QString unquoted(const QString& name) {
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"') ||
                             (name.front() == '`' && name.back() == '`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// The column definitions of a CREATE TABLE statement (table constraints left out):
// the text between the outer brackets cut at the commas outside brackets and quotes.
QHash<QString, QString> columnDefinitions(const QString& sql) {
    QHash<QString, QString> out;
    const qsizetype open = sql.indexOf(QLatin1Char('(')), close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open) return out;
    QStringList parts;
    QString cur;
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '[') {
            quote = QLatin1Char(']');
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts << cur.trimmed();
    static const QRegularExpression first(QStringLiteral(R"(^(\[[^\]]+\]|"[^"]+"|`[^`]+`|[^\s]+))"));
    for (const QString& p : parts) {
        const QString token = first.match(p).captured(1);
        const QString word = token.toLower();
        if (token.isEmpty() || word == QLatin1String("constraint") || word == QLatin1String("primary") ||
            word == QLatin1String("unique") || word == QLatin1String("check") || word == QLatin1String("foreign"))
            continue;
        out.insert(unquoted(token).toLower(), p);
    }
    return out;
}

Objects readObjects(StoreFile& s) {
    Objects out;
    const auto entries = s.rows(QStringLiteral("select type, name, sql from sqlite_master where sql is not null and "
                                               "type in ('table', 'index') and substr(name, 1, 7) <> 'sqlite_' order by rowid"));
    for (const QVariantList& e : entries) {
        const QString name = e[1].toString(), sql = e[2].toString();
        if (e[0].toString() == QLatin1String("index")) {
            out.indexes.append({name, sql});
            continue;
        }
        Table t{name, sql, {}};
        const QHash<QString, QString> defs = columnDefinitions(sql);
        // hidden 2 and 3: generated columns, which a copy of the rows leaves out
        for (const QVariantList& c : s.rows(QStringLiteral("select name, hidden from pragma_table_xinfo(?)"), {name})) {
            const QString col = c[0].toString();
            t.columns.append({col, defs.value(col.toLower(), bracket(col)), c[1].toInt() >= 2});
        }
        out.tables.append(t);
    }
    return out;
}

// The objects db/schema defines for a set of roles, read from a store built in
// memory from it. Kept per schema folder and roles: the files do not change while
// the program runs.
const Objects& reference(const QStringList& roles) {
    static std::map<QString, Objects> built;   // a node's place never moves
    const QString key = settings().schemaDir + QLatin1Char('|') + roles.join(QLatin1Char(','));
    auto it = built.find(key);
    if (it != built.end()) return it->second;
    Objects o;
    {
        StoreFile mem(QStringLiteral(":memory:"), QStringLiteral("embedded_reference"));
        mem.requireOpen();
        const auto keep = std::exchange(g_storeStep, {});   // a test's hook counts the store's steps only
        try {
            runSchema(mem, schemaStatements(roles, false));
        } catch (...) {
            g_storeStep = keep;
            throw;
        }
        g_storeStep = keep;
        o = readObjects(mem);
    }
    return built.emplace(key, std::move(o)).first->second;
}

// --- Checks at start --------------------------------------------------------------

ado::Error damaged(const QString& file, const QString& why) {
    return ado::Error(QStringLiteral("数据库文件“%1”已损坏（%2），无法使用。请用备份恢复该文件。").arg(file, why));
}

quint32 bigEndian(const QByteArray& b, int at, int len) {
    quint32 v = 0;
    for (int i = 0; i < len; ++i) v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The pages a store's WAL holds up to its last committed transaction, and the
// store's length in pages after it (0: nothing committed there). Frames of an
// earlier round of the WAL (other salts) end the reading.
struct WalPages {
    QSet<quint32> pages;
    quint32 dbPages = 0;
};
WalPages walPages(const QString& wal, quint32 pageSize) {
    WalPages out;
    QFile f(wal);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray h = f.read(32);
    if (h.size() < 32 || (bigEndian(h, 0, 4) & ~1u) != 0x377f0682u || bigEndian(h, 8, 4) != pageSize) return out;
    QSet<quint32> pending;
    for (;;) {
        const QByteArray frame = f.read(24);
        if (frame.size() < 24 || frame.mid(8, 8) != h.mid(16, 8) || f.skip(pageSize) != qint64(pageSize)) break;
        pending.insert(bigEndian(frame, 0, 4));
        if (const quint32 committed = bigEndian(frame, 4, 4)) {
            out.pages += pending;
            pending.clear();
            out.dbPages = committed;
        }
    }
    return out;
}

// The file's header: a SQLite database whose length holds the pages it counts,
// save those its WAL holds. SQLite itself takes a store's length from its WAL and
// meets a page missing from both only when a statement reads it.
// After the first start every store must be there: a missing or empty one is
// named, never silently made again.
void requireStoreFile(const QString& file) {
    if (!QFileInfo::exists(file))
        throw ado::Error(QStringLiteral("数据库文件“%1”不存在。演示数据库只在第一次启动时建立；"
                                        "请恢复该文件，或用 --init-only 重新建立演示数据库。").arg(file));
    if (QFileInfo(file).size() == 0 && QFileInfo(file + QStringLiteral("-wal")).size() == 0)
        throw ado::Error(QStringLiteral("数据库文件“%1”是空的（没有任何表）。").arg(file));
}

void checkHeader(const QString& file) {
    requireStoreFile(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw ado::Error(QStringLiteral("数据库文件“%1”无法读取：%2").arg(file, f.errorString()));
    const qint64 size = f.size();
    const qint64 wal = QFileInfo(file + QStringLiteral("-wal")).size();
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16))) throw damaged(file, QStringLiteral("不是数据库文件"));
    const quint32 pageSize = bigEndian(h, 16, 2) == 1 ? 65536 : bigEndian(h, 16, 2);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        throw damaged(file, QStringLiteral("文件头已损坏"));
    // the page count is kept only while the change counter and its copy agree
    const quint32 pages = bigEndian(h, 28, 4);
    const bool counted = pages > 0 && h.mid(24, 4) == h.mid(92, 4);
    if (size % pageSize != 0)
        throw damaged(file, QStringLiteral("文件不完整：%1 字节不是整数页").arg(size));
    const WalPages logged = wal > 0 ? walPages(file + QStringLiteral("-wal"), pageSize) : WalPages{};
    if (logged.dbPages > 0) {
        for (qint64 p = size / pageSize + 1; p <= logged.dbPages; ++p)
            if (!logged.pages.contains(quint32(p)))
                throw damaged(file, QStringLiteral("文件不完整：第 %1 页既不在文件中，也不在日志中").arg(p));
    } else if (counted && size < qint64(pages) * pageSize) {
        throw damaged(file, QStringLiteral("文件不完整：应有 %1 字节，只有 %2 字节").arg(qint64(pages) * pageSize).arg(size));
    }
}

// A store that cannot be read: in use, a full disk or a folder refusing writing
// (the log and index files are made beside it) said as everywhere else; a
// refusal of the file system is no damage.
ado::Error readFailure(const QString& file, int code, const QString& text) {
    const QString trouble = ado::sqlite::storeTrouble(code, file);
    if (!trouble.isEmpty()) return ado::Error(trouble + QLatin1Char('\n') + text);
    return ado::Error(QStringLiteral("数据库文件“%1”无法读取：%2").arg(file, text));
}

ado::Error readError(const QString& file, const QSqlError& e) {
    const int code = e.nativeErrorCode().toInt();
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) return damaged(file, e.databaseText());
    return readFailure(file, code, e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

// A rollback journal beside the store that still holds pages to put back: its
// header written (a finished transaction deletes the journal, or zeroes or
// truncates it). SQLite puts the pages back at the next read of the store.
bool liveJournal(const QString& file) {
    QFile j(file + QStringLiteral("-journal"));
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return j.open(QIODevice::ReadOnly) && j.read(8) == magic;
}

// A transaction ended half-way (a full disk, a kill) leaves the store's old pages
// in its journal: a read puts them back, before the store is checked or copied.
// False when they are still there (the store held elsewhere meanwhile).
bool rollBackJournal(const QString& file) {
    if (!liveJournal(file)) return true;
    {
        StoreFile s(file, QStringLiteral("embedded_restore"), ado::config().openBusyTimeoutMs);
        if (s.db.isOpen()) QSqlQuery(s.db).exec(QStringLiteral("select count(*) from sqlite_master"));
    }
    return !liveJournal(file);
}

// The schema as SQLite reads it, and the first page of every table and index
// (the pages a file cut short or overwritten loses first); no full scan.
void checkSchema(StoreFile& s, const QString& file) {
    if (!s.db.isOpen()) throw readError(file, s.db.lastError());
    QSqlQuery q(s.db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select type, name, rootpage from sqlite_master where rootpage > 0")))
        throw readError(file, q.lastError());
    QList<QPair<QString, qint64>> tables;
    qint64 highest = 0;
    while (q.next()) {
        highest = std::max(highest, q.value(2).toLongLong());
        if (q.value(0).toString() == QLatin1String("table")) tables.append({q.value(1).toString(), q.value(2).toLongLong()});
    }
    if (q.lastError().isValid()) throw readError(file, q.lastError());
    q.finish();
    if (!q.exec(QStringLiteral("pragma page_count")) || !q.next()) throw readError(file, q.lastError());
    const qint64 pages = q.value(0).toLongLong();
    q.finish();
    if (highest > pages) throw damaged(file, QStringLiteral("文件不完整：表结构指向第 %1 页，文件只有 %2 页").arg(highest).arg(pages));
    for (const auto& t : tables) {
        if (!q.exec(QStringLiteral("select 1 from %1 limit 1").arg(bracket(t.first)))) throw readError(file, q.lastError());
        q.next();
        if (q.lastError().isValid()) throw readError(file, q.lastError());
        q.finish();
    }
}

// --- The upgrade ---------------------------------------------------------------

struct Plan {
    QList<const Table*> tables;                          // missing tables
    QList<QPair<QString, QList<Column>>> columns;        // store's table name -> columns it lacks
    QStringList indexes;                                 // statements of missing or changed indexes
    int indexCount = 0;                                  // indexes made
    bool empty() const { return tables.isEmpty() && columns.isEmpty() && indexes.isEmpty(); }
    int columnCount() const {
        int n = 0;
        for (const auto& c : columns) n += int(c.second.size());
        return n;
    }
};

Plan planFor(const Objects& store, const Objects& ref) {
    Plan p;
    for (const Table& t : ref.tables) {
        const Table* have = store.table(t.name);
        if (!have) {
            p.tables << &t;
            continue;
        }
        QList<Column> missing;
        for (const Column& c : t.columns)
            if (!have->column(c.name)) missing << c;
        if (!missing.isEmpty()) p.columns.append({have->name, missing});
    }
    // an index holds no rows of its own: one the schema now defines otherwise
    // (other columns, a condition) is made again
    auto bare = [](const QString& sql) { return sql.toLower().remove(QRegularExpression(QStringLiteral("\\s+"))); };
    for (const Index& i : ref.indexes) {
        const Index* have = store.index(i.name);
        if (have && bare(have->sql) == bare(i.sql)) continue;
        if (have) p.indexes << QStringLiteral("drop index ") + bracket(have->name);
        p.indexes << i.sql;
        ++p.indexCount;
    }
    return p;
}

bool hasRowidAlias(StoreFile& s, const QString& table) {
    const auto pk = s.rows(QStringLiteral("select type from pragma_table_info(?) where pk > 0"), {table});
    return pk.size() == 1 && pk[0][0].toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
}

// Columns SQLite cannot add to a table that has rows (a default worked out per
// row, as datetime('now'), UNIQUE, a stored generated column) come with the table
// built again from the schema's statement: every row copied with its values and
// its row number, the table's indexes and its autoincrement counter kept.
void rebuildTable(StoreFile& s, const Table& have, const Table& want) {
    QStringList names;
    for (const Column& c : have.columns) {
        if (!want.column(c.name))
            throw ado::Error(QStringLiteral("表“%1”的列“%2”不在程序的表结构中，表不能重建。").arg(have.name, c.name));
        if (!c.generated) names << bracket(c.name);
    }
    QStringList indexes;
    for (const QVariantList& r : s.rows(QStringLiteral("select sql from sqlite_master where type = 'index' and tbl_name = ? and sql is not null"), {have.name}))
        indexes << r[0].toString();
    const bool sequenced = !s.rows(QStringLiteral("select 1 from sqlite_master where name = 'sqlite_sequence'")).isEmpty();
    QVariant seq;
    if (sequenced) {
        const auto r = s.rows(QStringLiteral("select seq from sqlite_sequence where name = ?"), {have.name});
        if (!r.isEmpty()) seq = r[0][0];
    }
    const QString fresh = have.name + QStringLiteral("__upgrade");
    static const QRegularExpression head(QStringLiteral(R"(^\s*create\s+table\s+(\[[^\]]+\]|"[^"]+"|`[^`]+`|[^\s(]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString create = want.sql;
    const QRegularExpressionMatch m = head.match(create);
    if (!m.hasMatch()) throw ado::Error(QStringLiteral("无法读懂表“%1”的建表语句。").arg(want.name));
    create.replace(m.capturedStart(1), m.capturedLength(1), bracket(fresh));
    s.exec(create);
    const bool rowid = !hasRowidAlias(s, have.name);
    const QString cols = (rowid ? QStringList{QStringLiteral("rowid")} + names : names).join(QStringLiteral(", "));
    s.exec(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(bracket(fresh), cols, bracket(have.name)));
    s.exec(QStringLiteral("drop table ") + bracket(have.name));
    s.exec(QStringLiteral("alter table %1 rename to %2").arg(bracket(fresh), bracket(have.name)));
    for (const QString& ix : indexes) s.exec(ix);
    if (seq.isValid() && !seq.isNull())
        s.exec(QStringLiteral("update sqlite_sequence set seq = ? where name = ? and seq < ?"),
               {seq.toLongLong(), have.name, seq.toLongLong()});
}

void addColumns(StoreFile& s, const QString& table, const QList<Column>& columns, const Objects& store, const Table& want) {
    s.exec(QStringLiteral("SAVEPOINT add_columns"));
    try {
        for (const Column& c : columns) s.exec(QStringLiteral("alter table %1 add column %2").arg(bracket(table), c.def));
    } catch (const StoreError& e) {
        if (storeItselfFailed(e.code)) throw;   // a full disk, a lock: no rebuild either
        s.exec(QStringLiteral("ROLLBACK TO add_columns"));
        rebuildTable(s, *store.table(table), want);
    }
    s.exec(QStringLiteral("RELEASE add_columns"));
}

void applyPlan(StoreFile& s, const Plan& plan, const Objects& store, const Objects& ref) {
    for (const Table* t : plan.tables) {
        s.exec(t->sql);
        step();
    }
    for (const auto& [table, columns] : plan.columns) {
        addColumns(s, table, columns, store, *ref.table(table));
        step();
    }
    for (const QString& ix : plan.indexes) {
        s.exec(ix);
        step();
    }
}

int userVersion(StoreFile& s) { return s.rows(QStringLiteral("pragma user_version")).value(0).value(0).toInt(); }

// The whole store as it stands, copied beside it before the upgrade. One copy per
// version from which the store is upgraded: a later attempt from the same version
// (after a failure or a kill) writes its copy, then removes the earlier ones of that
// version and the parts of killed copies, so a complete copy is there at every moment.
// The copy is built in "<copy>.part" and renamed when complete.
QString takeCopy(StoreFile& s, const QString& file, int version) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString copy = file + QStringLiteral(".v%1-%2").arg(version).arg(stamp);
    // the parts left by copies never finished, of every version and time
    const QRegularExpression leftover(QStringLiteral("^%1\\.v\\d+-\\d{8}-\\d{6}\\.part(-journal|-wal|-shm)?$")
                                          .arg(QRegularExpression::escape(QFileInfo(file).fileName())));
    const CopyResult r = copyBeside(s, copy, leftover, QFileInfo(file).fileName() + QStringLiteral(".v%1-").arg(version));
    if (r.why.isEmpty()) return copy;
    // the copy reads every page: damage the start's check did not reach
    if ((r.code & 0xff) == SQLITE_CORRUPT || (r.code & 0xff) == SQLITE_NOTADB) throw damaged(file, r.why);
    const QString why = r.code ? ado::sqlite::withTrouble(r.code, copy, r.why) : r.why;
    throw ado::Error(QStringLiteral("数据库文件“%1”需要升级，但无法先保存副本“%2”，文件未作任何改动。\n%3").arg(file, copy, why));
}

// Group and others lose their access to the data folder and its store files
// (stores, journals, copies); the owner's own rights stay as they are: a folder its
// owner keeps read-only stays so. A folder that refuses writing (the owner's choice,
// a read-only disk, another's folder) is named: its stores, their logs and copies
// are written there.
void makePrivate(const QString& dir) {
    QDir().mkpath(dir);
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // the "User" flags are this process's own access, no bits of the file
    const auto own = owner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    auto tighten = [&](const QFileInfo& f) {
        const QFileDevice::Permissions p = f.permissions();
        if ((p & ~own) != QFileDevice::Permissions()) QFile::setPermissions(f.filePath(), p & owner);
    };
    tighten(QFileInfo(dir));
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.sqlite*")}, QDir::Files | QDir::Hidden)) tighten(f);
    // access(2) answers for this process (a read-only mount refuses even the
    // administrator); the owner's write right counts for the owner and for the
    // administrator, whom access(2) would let write past it
    const QFileInfo folder(dir);
    const QString path = folder.absoluteFilePath();
    const bool ownerRefuses = !(folder.permissions() & QFileDevice::WriteOwner) && (::geteuid() == 0 || folder.ownerId() == ::geteuid());
    if (!folder.isDir() || ownerRefuses || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        throw ado::Error(QStringLiteral("数据文件夹不可写，数据库无法使用，请检查文件夹的权限（或磁盘是否只读）。（文件夹“%1”）").arg(path));
}

QString storeFileOf(const QString& store) { return QDir(settings().dataDir).filePath(store + QStringLiteral(".sqlite")); }

} // namespace

void removeWithJournals(const QString& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
}

CopyResult copyBeside(StoreFile& s, const QString& copy, const QRegularExpression& leftovers, const QString& replaces) {
    const QFileInfo info(copy);
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (leftovers.match(name).hasMatch()) QFile::remove(dir.filePath(name));
    const QString part = copy + QStringLiteral(".part");
    CopyResult r;
    try {
        createPrivateFile(part);
    } catch (const ado::Error& e) {
        r.why = e.text();
    }
    if (r.why.isEmpty()) {
        QSqlQuery q(s.db);
        bool ok = q.prepare(QStringLiteral("vacuum into ?"));
        if (ok) {
            q.addBindValue(part);
            ok = q.exec();
        }
        if (!ok) {
            const QSqlError e = q.lastError();
            r.code = e.nativeErrorCode().toInt();
            r.why = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        }
    }
    if (r.why.isEmpty()) {
        std::error_code ec;   // a copy of the same second is replaced
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(copy).toStdString(), ec);
        if (ec) r.why = QString::fromLocal8Bit(ec.message().c_str());
    }
    if (!r.why.isEmpty()) {
        removeWithJournals(part);
        return r;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(replaces) && name != info.fileName()) QFile::remove(dir.filePath(name));
    return r;
}

void moveStoreIntoPlace(const QString& part, const QString& file) {
    if (QFileInfo::exists(file)) {   // made meanwhile by another start: keep that one
        removeWithJournals(part);
        return;
    }
    if (!QFile::rename(part, file)) {
        removeWithJournals(part);
        throw ado::Error(QStringLiteral("无法创建数据库文件“%1”。").arg(file));
    }
}

void setStoreCreationStep(std::function<void()> step) { g_storeStep = std::move(step); }

int schemaVersion() {
    int n = 0;
    for (const QString& role : databaseRoles()) n += reference({role}).count();
    return n;
}

void createStore(const QString& file, const QStringList& roles, bool demo) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    const int version = schemaVersion();
    // Built beside its place and moved there when complete: a program killed
    // half-way leaves no store (only this file, which the next creation removes),
    // never an empty or half-built one that later starts would take as whole.
    const QString part = file + QStringLiteral(".part");
    removeWithJournals(part);
    createPrivateFile(part);   // password hashes and database passwords live in the stores
    try {
        StoreFile setup(part, QStringLiteral("embedded_setup"));
        setup.requireOpen();
        setup.exec(QStringLiteral("BEGIN"));
        // a store without tables (a role whose tables come later) still gets its
        // header, so an empty file always means a damaged store
        setup.exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
        runSchema(setup, schemaStatements(roles, demo));
        setup.exec(QStringLiteral("COMMIT"));
        step();
    } catch (const ado::Error&) {
        removeWithJournals(part);
        throw;
    }
    step();
    moveStoreIntoPlace(part, file);
}

QString upgradeStore(const QString& file, const QStringList& roles) {
    // an earlier transaction ended half-way: its journal's pages back first (a
    // store it left grown is no damage); one still held elsewhere is left alone
    rollBackJournal(file);
    checkHeader(file);
    const int program = schemaVersion();
    const Objects& ref = reference(roles);
    int version = 0;
    QString copy, failure, unwritten;
    bool writeBackWaits = false;
    Plan plan;
    {
        StoreFile s(file, QStringLiteral("embedded_upgrade"), ado::config().openBusyTimeoutMs);
        checkSchema(s, file);
        version = userVersion(s);
        if (version > program)
            throw ado::Error(QStringLiteral("数据库文件“%1”由较新版本的程序建立或升级（表结构版本 %2，本程序为 %3），"
                                            "本程序不能使用它。请使用较新版本的程序。").arg(file).arg(version).arg(program));
        plan = planFor(readObjects(s), ref);
        if (plan.empty()) {
            // nothing to add (the schema grew in other roles): the version alone, which
            // a store that cannot be written (kept read-only) gets at a later start
            if (version < program) QSqlQuery(s.db).exec(QStringLiteral("PRAGMA user_version=%1").arg(program));
            return {};
        }
        copy = takeCopy(s, file, version);
        try {
            s.exec(QStringLiteral("BEGIN IMMEDIATE"));
            // read again under the write lock: another start may have upgraded it meanwhile
            const Objects store = readObjects(s);
            plan = planFor(store, ref);
            applyPlan(s, plan, store, ref);
            s.exec(QStringLiteral("PRAGMA user_version=%1").arg(program));
            s.exec(QStringLiteral("COMMIT"));
        } catch (const ado::Error& e) {
            failure = failureWords(e, file);
            // a failed write (a full disk) leaves SQLite unable to roll back on this
            // connection: the journal then stays, and the store closed below is
            // reopened to put its pages back
            s.rollback();
        } catch (...) {
            s.rollback();
            throw;
        }
        if (failure.isNull()) {
            step();
            // A WAL store holds the committed upgrade in its "-wal" until it is written
            // back; on a nearly full disk the store cannot grow to take it and then needs
            // that file beside it. Busy: a reader of another program still holds the
            // older pages, and the last connection to close writes them back.
            try {
                const QList<QVariantList> r = s.rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                writeBackWaits = !r.isEmpty() && r[0].value(0).toInt() != 0;
            } catch (const ado::Error& e) {
                unwritten = failureWords(e, file);
            }
        }
    }
    if (!unwritten.isNull())
        throw ado::Error(QStringLiteral("数据库文件“%1”已升级，但改动没能全部写回文件本身，文件已改动了一部分。它旁边的日志文件“%2”保存着升级后的内容，"
                                        "程序下次启动时用它写回该文件：请勿删除或移走这个日志文件，也不要只复制数据库文件本身"
                                        "（升级前的副本：“%3”）。\n%4")
                             .arg(file, file + QStringLiteral("-wal"), copy, unwritten));
    if (!failure.isNull()) {
        if (liveJournal(file)) step();   // tests: closed, the journal not yet rolled back
        if (rollBackJournal(file))
            throw ado::Error(QStringLiteral("数据库文件“%1”升级失败，文件未作任何改动（升级前的副本：“%2”）。\n%3").arg(file, copy, failure));
        throw ado::Error(QStringLiteral("数据库文件“%1”升级失败，文件已改动了一部分，暂时无法恢复原状。它旁边的日志文件“%2”保存着改动前的内容，"
                                        "程序下次启动时用它恢复该文件：请勿删除或移走这个日志文件，也不要只复制数据库文件本身"
                                        "（升级前的副本：“%3”）。\n%4")
                             .arg(file, file + QStringLiteral("-journal"), copy, failure));
    }
    const QString line = QStringLiteral("数据库文件“%1”已从表结构版本 %2 升级到 %3（新增 %4 个表、%5 个列，新建 %6 个索引），升级前的副本：“%7”。")
                             .arg(file).arg(version).arg(program)
                             .arg(plan.tables.size()).arg(plan.columnCount()).arg(plan.indexCount)
                             .arg(copy) +
                         (writeBackWaits ? QStringLiteral("改动暂存在旁边的日志文件“%1”中，读着它的程序都关闭后写回文件本身。").arg(file + QStringLiteral("-wal"))
                                         : QString());
    qInfo().noquote() << line;
    return line;
}

QList<QPair<QString, QStringList>> storeRoles() {
    QList<QPair<QString, QStringList>> out;
    for (const QString& role : databaseRoles()) {
        QString store = ado::storeName(databaseForRole(role));
        bool found = false;
        for (auto& p : out)
            if (p.first == store) { p.second << role; found = true; }
        if (!found) out.append({store, {role}});
    }
    return out;
}

void checkEmbeddedDatabases() {
    for (const auto& [store, roles] : storeRoles()) {
        (void)roles;
        requireStoreFile(storeFileOf(store));
    }
}

QStringList prepareEmbeddedDatabases() {
    makePrivate(settings().dataDir);
    QStringList log, done;
    auto prepare = [&](const QString& file, const QStringList& roles) {
        const QString key = QFileInfo(file).absoluteFilePath();
        if (done.contains(key)) return;
        done << key;
        const QString line = upgradeStore(file, roles);
        if (!line.isEmpty()) log << line;
    };
    for (const auto& [store, roles] : storeRoles()) prepare(storeFileOf(store), roles);
    // shop stores the session may open besides the demo shop's: the order
    // console's and the account sets' (those that live in this data folder)
    QStringList shops{setting(u"shop_console/database")};
    {
        const QString file = storeFileOf(ado::storeName(databaseForRole(QStringLiteral("server"))));
        StoreFile server(file, QStringLiteral("embedded_accounts"), ado::config().openBusyTimeoutMs);
        try {
            for (const QVariantList& r : server.rows(QStringLiteral("select distinct msdataname from shjia where coalesce(msdataname, '') <> ''")))
                shops << r[0].toString();
        } catch (const StoreError& e) {
            throw readFailure(file, e.code, e.text());
        }
    }
    for (const QString& db : shops) {
        if (db.trimmed().isEmpty()) continue;
        const QString file = ado::storeFile(db);
        if (QFileInfo::exists(file)) prepare(file, {QStringLiteral("shop")});
    }
    return log;
}

QStringList createEmbeddedDatabases(bool demo) {
    makePrivate(settings().dataDir);
    QStringList created;
    for (const auto& [store, roles] : storeRoles()) {
        QString file = storeFileOf(store);
        if (QFileInfo::exists(file)) continue;
        try {
            createStore(file, roles, demo);
        } catch (const StoreError& e) {
            throw ado::Error(QStringLiteral("无法建立数据库文件“%1”。\n%2").arg(file, ado::sqlite::withTrouble(e.code, file, e.text())));
        }
        created << file;
    }
    return created;
}

} // namespace core
