#include "core/embedded_db.h"
#include "core/settings.h"
#include "platform/ado/ado.h"
#include "platform/ado/tsql.h"

#include <QSqlDriver>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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

namespace {
std::function<void()> g_storeStep;

// The setup connection goes however the creation ends.
struct SetupDb {
    QString name;
    QSqlDatabase db;
    explicit SetupDb(const QString& file) : name(QStringLiteral("embedded_setup")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
    }
    ~SetupDb() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

} // namespace

void removeWithJournals(const QString& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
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

void createStore(const QString& file, const QStringList& roles, bool demo) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Built beside its place and moved there when complete: a program killed
    // half-way leaves no store (only this file, which the next creation removes),
    // never an empty or half-built one that later starts would take as whole.
    const QString part = file + QStringLiteral(".part");
    removeWithJournals(part);
    auto step = [] { if (g_storeStep) g_storeStep(); };
    {
        SetupDb setup(part);
        QSqlDatabase& db = setup.db;
        if (!db.open()) throw ado::Error(db.lastError().text());
        QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            ado::tsql::registerFunctions(*static_cast<sqlite3* const*>(h.constData()));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN"))) throw ado::Error(q.lastError().text());
        // a store without tables (a role whose tables come later) still gets its
        // header, so an empty file always means a damaged store
        q.exec(QStringLiteral("PRAGMA user_version=1"));
        for (const QString& st : schemaStatements(roles, demo)) {
            if (columnAlreadyThere(db, st)) {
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
            if (!q.exec(s)) {
                QString err = q.lastError().text() + QStringLiteral("\n") + st;
                q.exec(QStringLiteral("ROLLBACK"));
                q.finish();
                db.close();
                removeWithJournals(part);
                throw ado::Error(err);
            }
            step();
        }
        if (!q.exec(QStringLiteral("COMMIT"))) {
            QString err = q.lastError().text();
            q.finish();
            db.close();
            removeWithJournals(part);
            throw ado::Error(err);
        }
        q.finish();
        step();
    }
    step();
    moveStoreIntoPlace(part, file);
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
        const QString file = QDir(settings().dataDir).filePath(store + QStringLiteral(".sqlite"));
        const QFileInfo fi(file);
        if (!fi.exists())
            throw ado::Error(QStringLiteral("数据库文件“%1”不存在。演示数据库只在第一次启动时建立；"
                                            "请恢复该文件，或用 --init-only 重新建立演示数据库。").arg(file));
        if (fi.size() == 0) throw ado::Error(QStringLiteral("数据库文件“%1”是空的（没有任何表）。").arg(file));
    }
}

QStringList createEmbeddedDatabases(bool demo) {
    QStringList created;
    for (const auto& [store, roles] : storeRoles()) {
        QString file = QDir(settings().dataDir).filePath(store + QStringLiteral(".sqlite"));
        if (QFileInfo::exists(file)) continue;
        createStore(file, roles, demo);
        created << file;
    }
    return created;
}

} // namespace core
