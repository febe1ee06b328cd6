// What the suite sends toward SQL Server: every statement is recorded for the
// T-SQL check (tests/sqlcheck), and the connection strings must get through the
// ODBC driver manager and the FreeTDS driver intact.
#include "support/suite_test.h"
#include "core/rows.h"
#include "core/sql.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace {

class SqlServerTest : public SuiteTest {};

TEST_F(SqlServerTest, every_statement_is_recorded_whole_with_its_test) {
    const QString sql = QStringLiteral("select count(*)\n  from gdtable\n where gdtxt = N'它''s' -- 注释");
    EXPECT_EQ(count(QStringLiteral("cloud"), sql), 0);
    QFile f(statementLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << statementLog();
    bool found = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("sql")).toString() == sql) {
            EXPECT_EQ(o.value(QStringLiteral("test")).toString(),
                      QStringLiteral("SqlServerTest.every_statement_is_recorded_whole_with_its_test"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// sql::likeContains ends in ESCAPE, which the checker's grammar lacks (listed in
// known_misread.txt); this keeps the form among the checked statements and shows
// the wildcards in typed text stay literal on the embedded store.
TEST_F(SqlServerTest, like_contains_takes_wildcards_literally) {
    exec(QStringLiteral("cloud"), QStringLiteral("insert into gdtable (id_key, gdtxt) values ('a', N'5%_off [sale]'), ('b', N'5x-off sale')"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from gdtable where gdtxt like ") +
                                                 sql::likeContains(QStringLiteral("5%_off [s"))), 1);
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from gdtable where gdtxt like ") +
                                                 sql::likeContains(QStringLiteral("%"))), 1);
}

// A port on 127.0.0.1 that nothing listens on: bound once, then released.
quint16 closedPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    quint16 port = s.serverPort();
    s.close();
    return port;
}

class OdbcConnStrTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        saved_ = ado::config();
        ado::BackendConfig cfg = saved_;
        cfg.backend = ado::Backend::Odbc;
        cfg.odbcDriver = QStringLiteral("FreeTDS");
        ado::configure(cfg);
    }
    void TearDown() override {
        ado::configure(saved_);
        SuiteTest::TearDown();
    }
    // The error text of opening the string, empty when it opened.
    static QString openError(const QString& connStr) {
        ado::Connection c;
        c.ConnectionTimeout = 2;
        try {
            c.Open(connStr);
        } catch (const ado::Error& e) {
            return e.text();
        }
        return {};
    }
    ado::BackendConfig saved_;
};

// Whatever the values hold, the driver must get as far as trying the server:
// "Unable to connect" (08001), never a refused attribute or a bad string.
TEST_F(OdbcConnStrTest, built_strings_reach_the_server_through_freetds) {
    quint16 port = closedPort();
    ASSERT_NE(port, 0);
    const QString server = QStringLiteral("127.0.0.1,%1").arg(port);
    struct Case { const char* login; const char* password; const char* database; };
    const Case cases[] = {
        {"sa", "plain", "shopcloud"},
        {"sa", "pa;ss", "shopcloud"},
        {"sa", "pa}ss", "shopcloud"},
        {"sa", "{;}}=x ", "shopcloud"},
        {"web user", "密码;}{", "shop db;2"},
    };
    for (const Case& c : cases) {
        QString cs = core::buildConnStr(server, QString::fromUtf8(c.login), QString::fromUtf8(c.password),
                                        QString::fromUtf8(c.database));
        QString err = openError(cs);
        SCOPED_TRACE(cs.toStdString());
        EXPECT_TRUE(err.contains(QStringLiteral("Unable to connect"), Qt::CaseInsensitive)) << err;
        EXPECT_FALSE(err.contains(QStringLiteral("syntax"), Qt::CaseInsensitive)) << err;
        EXPECT_FALSE(err.contains(QStringLiteral("Invalid connection string"), Qt::CaseInsensitive)) << err;
        EXPECT_FALSE(err.contains(QStringLiteral("IM0"), Qt::CaseInsensitive)) << err;   // driver manager refusals
    }
}

} // namespace
