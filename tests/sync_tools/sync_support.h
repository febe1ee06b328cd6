// The synchronisation's tests: the cloud and the server database in stores of their
// own (as on separate machines), the local SQL Server store and the desktop file.
#pragma once
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/suite_test.h"
#include "sync_tools/sync_desktop.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

// Gives the sync tests their stores, reached through the session's ServerConn, LocalConn and
// SyncLogConn. SetUp empties the shared-store setting, creates the server's store if its file is
// absent, connects the session and opens the local and desktop connections; server(), local() and
// desktop() are of use only after that. row and logEntry plant data through the connection's own
// Execute, pname and rows read results back, and manyRows fills a store in bulk through the Qt
// handle underneath.
class SyncTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        core::Settings& cfg = core::settings();
        // The saved setting and the list already loaded in cfg are both emptied before the
        // settings are applied, so no shared store from either place is in force when the session
        // connects.
        cfg.setValue(QStringLiteral("database/shared_stores"), QString());
        cfg.sharedStores.clear();
        core::applyDatabaseSettings();
        const QString server = QDir(cfg.dataDir).filePath(ado::storeName(cfg.serverDatabase) + QStringLiteral(".sqlite"));
        if (!QFile::exists(server)) core::createStore(server, {QStringLiteral("server")}, false);
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.UserRole = QStringLiteral("店员");
        s.LocalConn.Open(connStr(QStringLiteral("local")));
        sync_tools::openSyncLogConn();
    }
    ado::Connection& server() { return core::session().ServerConn; }
    ado::Connection& local() { return core::session().LocalConn; }
    ado::Connection& desktop() { return core::session().SyncLogConn; }

    // A softworker row of a database.
    static void row(ado::Connection& c, const QString& key, const QString& pname, const QVariant& updated,
                    const QString& user = QStringLiteral("u1"), const QString& role = QString()) {
        c.Execute(QStringLiteral("insert into softworker (id_key, userid, userqx, pname, updatetime) values (?, ?, ?, ?, ?)"),
                  {key, user, role, pname, updated});
    }
    static QVariant pname(ado::Connection& c, const QString& key) {
        return c.Scalar(QStringLiteral("select pname from softworker where id_key = ?"), {key});
    }
    static int rows(ado::Connection& c, const QString& sql) { return c.Scalar(sql).toInt(); }
    static void logEntry(ado::Connection& c, const QString& table, const QString& key, int upf = 0) {
        c.Execute(QStringLiteral("insert into log_netupdate (tablename, id_key, upf) values (?, ?, ?)"), {table, key, upf});
    }
    // n softworker rows r1..rn of u1 with their log entries, made in SQLite's own
    // dialect (fast, unrecorded).
    void manyRows(ado::Connection& c, int n, bool log) {
        // The recursion counts from 1 up to n, so n = 3 gives keys k1 to k3 with names r1 to r3.
        // Its first row comes without a condition, so n has to be at least 1.
        QSqlQuery q(c.db());
        q.exec(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                              "insert into softworker (id_key, userid, pname, updatetime) "
                              "select 'k' || i, 'u1', 'r' || i, '2020-01-01 00:00:00' from k")
                   .arg(n));
        // Entries are made from the whole table, so rows planted earlier get one too. They go in
        // by rising pid, with upf 0 as logEntry has by default.
        if (log)
            q.exec(QStringLiteral("insert into log_netupdate (tablename, id_key, upf) select 'softworker', id_key, 0 from softworker order by pid"));
    }
};
