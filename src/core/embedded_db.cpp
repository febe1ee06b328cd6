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
    if (!ddl.trimmed().startsWith(QLatin1String("create table"), Qt::CaseInsensitive)) return ddl;
    QString s = ddl;
    s.replace(re, QStringLiteral("TEXT COLLATE NOCASE"));
    return s;
}
} // namespace

QStringList schemaStatements(const QStringList& roles, bool demo) {
    QString base = settings().schemaDir;
    QStringList dirs;
    bool needShared = roles.contains(QStringLiteral("cloud")) || roles.contains(QStringLiteral("server"));
    if (needShared) dirs << QStringLiteral("schema/shared");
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

void createStore(const QString& file, const QStringList& roles, bool demo) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString name = QStringLiteral("embedded_setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) throw ado::Error(db.lastError().text());
        QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            ado::tsql::registerFunctions(*static_cast<sqlite3* const*>(h.constData()));
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        for (const QString& st : schemaStatements(roles, demo)) {
            QString s = st;
            // demo rows written in T-SQL style go through the same translator
            if (!s.startsWith(QLatin1String("create"), Qt::CaseInsensitive)) {
                ado::Connection dummy;
                s = dummy.translate(s);
            }
            if (!q.exec(s)) {
                QString err = q.lastError().text() + QStringLiteral("\n") + st;
                q.exec(QStringLiteral("ROLLBACK"));
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                QFile::remove(file);
                throw ado::Error(err);
            }
        }
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
