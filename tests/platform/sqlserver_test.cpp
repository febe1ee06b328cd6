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
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

class SqlServerTest : public SuiteTest {};

TEST_F(SqlServerTest, every_statement_is_recorded_whole_with_its_test) {
    const QString sql = QStringLiteral("select count(*)\n  from gdtable\n where gdtxt = N'它''s' -- 注释");
    EXPECT_EQ(db(QStringLiteral("cloud")).Scalar(sql).toInt(), 0);   // sent as the system sends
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
    auto& cloud = db(QStringLiteral("cloud"));
    EXPECT_EQ(cloud.Scalar(QStringLiteral("select count(*) from gdtable where gdtxt like ") +
                           sql::likeContains(QStringLiteral("5%_off [s"))).toInt(), 1);
    EXPECT_EQ(cloud.Scalar(QStringLiteral("select count(*) from gdtable where gdtxt like ") +
                           sql::likeContains(QStringLiteral("%"))).toInt(), 1);
    EXPECT_EQ(cloud.Scalar(QStringLiteral("select count(*) from gdtable where gdtxt like ") +
                           sql::likeContains(QStringLiteral("OFF"))).toInt(), 2);   // the form without ESCAPE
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

// A stand-in SQL Server on 127.0.0.1 that answers the pre-login, reads the
// login record and hangs up: shows what login, password and database the driver
// took out of the connection string.
class LoginCatcher {
public:
    struct Login { QString user, password, database; };
    LoginCatcher() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) == 0 && ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoginCatcher() {
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    quint16 port() const { return port_; }
    // Waits for the serving thread; the login it read, if any.
    std::optional<Login> login() {
        if (thread_.joinable()) thread_.join();
        return login_;
    }

private:
    int fd_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    std::optional<Login> login_;

    static bool waitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }
    // One TDS message (packets up to the end-of-message flag): type, payload.
    static std::optional<std::pair<int, QByteArray>> readMessage(int c) {
        QByteArray payload;
        int type = -1;
        for (;;) {
            unsigned char h[8];
            if (!readAll(c, h, 8)) return std::nullopt;
            int len = (h[2] << 8) | h[3];
            if (len < 8) return std::nullopt;
            QByteArray body(len - 8, 0);
            if (!readAll(c, body.data(), body.size())) return std::nullopt;
            type = h[0];
            payload += body;
            if (h[1] & 1) return std::make_pair(type, payload);
        }
    }
    static bool readAll(int c, void* buf, int n) {
        auto* p = static_cast<char*>(buf);
        while (n > 0) {
            if (!waitReadable(c)) return false;
            ssize_t r = ::read(c, p, n);
            if (r <= 0) return false;
            p += r;
            n -= int(r);
        }
        return true;
    }
    static QString text(const QByteArray& login, int at, bool password) {
        auto u16 = [&](int i) { return quint16(quint8(login[i]) | (quint8(login[i + 1]) << 8)); };
        int off = u16(at), chars = u16(at + 2);
        QByteArray raw = login.mid(off, chars * 2);
        if (password)   // the record stores each byte nibble-swapped, then XOR 0xA5
            for (char& b : raw) {
                quint8 x = quint8(b) ^ 0xA5;
                b = char(quint8((x << 4) | (x >> 4)));
            }
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), chars);
    }
    void serve() {
        for (int tries = 0; tries < 3 && !login_; ++tries) {
            if (!waitReadable(fd_)) return;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            auto pre = readMessage(c);
            if (pre && pre->first == 0x12) {
                // pre-login answer: version 15.0, encryption not supported
                const unsigned char reply[] = {0x04, 0x01, 0x00, 26, 0, 0, 1, 0,
                                               0x00, 0, 11, 0, 6, 0x01, 0, 17, 0, 1, 0xFF,
                                               15, 0, 0x07, 0xD0, 0, 0, 0x02};
                if (::write(c, reply, sizeof reply) == ssize_t(sizeof reply)) {
                    auto lg = readMessage(c);
                    if (lg && lg->first == 0x10 && lg->second.size() >= 94)
                        login_ = Login{text(lg->second, 40, false), text(lg->second, 44, true), text(lg->second, 68, false)};
                }
            }
            ::close(c);
        }
    }
};

// The same strings, caught at a stand-in server: the values arrive whole.
TEST_F(OdbcConnStrTest, freetds_reads_braced_values_whole) {
    struct Case { const char* login; const char* password; const char* database; };
    const Case cases[] = {
        {"sa", "pa;ss", "shopcloud"},
        {"sa", "pa}ss", "shopcloud"},
        {"sa", "{;}}=x", "shopcloud"},
        {"sa", " x;y} ", "shopcloud"},
        {"web user", "密码;}{", "shop db;2"},
    };
    for (const Case& c : cases) {
        LoginCatcher server;
        ASSERT_NE(server.port(), 0);
        QString cs = core::buildConnStr(QStringLiteral("127.0.0.1,%1").arg(server.port()), QString::fromUtf8(c.login),
                                        QString::fromUtf8(c.password), QString::fromUtf8(c.database));
        SCOPED_TRACE(cs.toStdString());
        EXPECT_FALSE(openError(cs).isEmpty());
        auto login = server.login();
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->user, QString::fromUtf8(c.login));
        EXPECT_EQ(login->password, QString::fromUtf8(c.password));
        EXPECT_EQ(login->database, QString::fromUtf8(c.database));
    }
    // FreeTDS has no way to write "};" inside a value: refused, never sent cut short
    QString err = openError(core::buildConnStr(QStringLiteral("127.0.0.1,%1").arg(closedPort()), QStringLiteral("sa"),
                                               QStringLiteral("a};b"), QStringLiteral("shopcloud")));
    EXPECT_TRUE(err.contains(QStringLiteral("FreeTDS"))) << err;
    EXPECT_FALSE(err.contains(QStringLiteral("Unable to connect"))) << err;
}

} // namespace
