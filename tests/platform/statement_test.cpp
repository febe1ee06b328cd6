#include "support/suite_test.h"
#include "platform/ado/each_row.h"
#include "platform/ado/group_count.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace {

// Connection::Execute/Scalar/Select run kept statements on the bare SQLite API on
// the embedded back end; they must bind, read and fail exactly as the Qt driver
// does for the same statement on the same store (the recordsets still go
// through the driver, and windows mix both).
class KeptStatementTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        const QString file = QDir(dataDir()).filePath(QStringLiteral("kept.sqlite"));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            d.setDatabaseName(file);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            q.exec(QStringLiteral("create table v (k integer, x)"));
            q.exec(QStringLiteral("create table w (k integer, x)"));
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        ado::BackendConfig cfg = ado::config();
        cfg.backend = ado::Backend::Sqlite;
        cfg.dataDir = dataDir();
        ado::configure(cfg);
        conn.Open(QStringLiteral("Driver={sql server};server=x;uid=u;pwd=p;database=kept"));
    }
    void TearDown() override {
        conn.Close();
        SuiteTest::TearDown();
    }
    // The driver's own run of a statement on the same handle (not recorded).
    QSqlQuery driver(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(conn.db());
        if (!q.prepare(sql)) return q;
        for (const QVariant& p : params) q.addBindValue(p);
        q.exec();
        return q;
    }
    static void expectSame(const QVariant& ours, const QVariant& qt, const QString& what) {
        EXPECT_EQ(ours.typeId(), qt.typeId()) << what.toStdString();
        EXPECT_EQ(ours.isNull(), qt.isNull()) << what.toStdString();
        EXPECT_EQ(ours, qt) << what.toStdString();
    }
    ado::Connection conn;
};

TEST_F(KeptStatementTest, binds_and_reads_every_kind_of_value_as_the_driver_does) {
    const QList<QVariant> values = {
        QVariant(), QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QStringLiteral("文字'\"")), QVariant(42),
        QVariant(qint64(1) << 40), QVariant(uint(4000000000u)), QVariant(qulonglong(7)), QVariant(true), QVariant(2.5),
        QVariant(1.25f), QVariant(QDate(2026, 12, 1)), QVariant(QDate()), QVariant(QDateTime(QDate(2026, 12, 1), QTime(8, 5, 3))),
        QVariant(QDateTime()), QVariant(QTime(1, 2, 3)), QVariant(QByteArray()), QVariant(QByteArray("")),
        QVariant(QByteArray("\x01\x00z", 3)), QVariant(QChar(u'字')), QVariant(QStringList{QStringLiteral("a")}),
        // texts bound as UTF-8: a pair of surrogates, a NUL inside, one longer than the run's own buffer
        QVariant(QStringLiteral("表情\U0001F600")), QVariant(QStringView(u"a\0b", 3).toString()), QVariant(QString(600, QChar(u'长'))),
    };
    for (int k = 0; k < values.size(); ++k) {
        conn.Execute(QStringLiteral("insert into v (k, x) values (?, ?)"), {k, values[k]});
        // the one difference by design: a null text is stored as the empty text (the driver stores NULL)
        const bool nullText = values[k].typeId() == QMetaType::QString && !values[k].isNull() && values[k].toString().isNull();
        driver(QStringLiteral("insert into w (k, x) values (?, ?)"), {k, nullText ? QVariant(QStringLiteral("")) : values[k]});
    }
    QSqlQuery nullText = driver(QStringLiteral("select typeof(x) || ':' || x from v where k=1"));
    ASSERT_TRUE(nullText.next());
    EXPECT_EQ(nullText.value(0).toString(), QStringLiteral("text:"));
    // stored alike: same storage class and value
    QSqlQuery same = driver(QStringLiteral("select count(*) from v join w on v.k=w.k where v.x is w.x and typeof(v.x)=typeof(w.x)"));
    ASSERT_TRUE(same.next());
    EXPECT_EQ(same.value(0).toInt(), values.size());

    // read alike: names (quotes dropped), types, nulls and values, row by row
    const QString sql = QStringLiteral("select k, x, k * 0.5 as [half\"k], null as empty from v order by k");
    const ado::Rows rows = conn.Select(sql);
    QSqlQuery q = driver(sql);
    const QSqlRecord rec = q.record();
    ASSERT_EQ(rows.names.size(), rec.count());
    for (int i = 0; i < rec.count(); ++i) EXPECT_EQ(rows.names[i], rec.fieldName(i));
    size_t r = 0;
    while (q.next()) {
        ASSERT_LT(r, rows.rows.size());
        for (int i = 0; i < rec.count(); ++i) expectSame(rows.rows[r][i], q.value(i), QStringLiteral("row %1 column %2").arg(r).arg(i));
        ++r;
    }
    EXPECT_EQ(r, rows.rows.size());
    // a forward read hands over the same rows; a failing statement throws
    std::vector<QVariantList> each;
    ado::eachRow(conn, sql, {}, [&](const QVariantList& row) { each.push_back(row); });
    EXPECT_EQ(each, rows.rows);
    EXPECT_THROW(ado::eachRow(conn, QStringLiteral("select nope from v"), {}, [](const QVariantList&) {}), ado::Error);
    QSqlQuery one = driver(QStringLiteral("select x from v where k=?"), {3});
    ASSERT_TRUE(one.next());
    expectSame(conn.Scalar(QStringLiteral("select x from v where k=?"), {3}), one.value(0), QStringLiteral("scalar"));
}

// Failures carry the driver's text; a failed statement compiles anew and then
// works; a kept statement sees a column added after it was compiled; statements
// pushed out of the full cache come back with their own values.
TEST_F(KeptStatementTest, fails_with_the_driver_text_and_recovers) {
    conn.Execute(QStringLiteral("create table u (k integer primary key, v text not null)"));
    auto driverError = [&](const QString& sql, const QVariantList& params) { return driver(sql, params).lastError().text(); };
    const struct { const char* sql; QVariantList params; } cases[] = {
        {"insert into u (k, v) values (?, ?)", {1, QVariant()}},             // constraint, at the step
        {"select * from nosuch where k=?", {1}},                             // at the compile
        {"select k from u where k=?; select 2", {1}},                        // two statements
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const QString expected = driverError(sql, c.params);
        ASSERT_FALSE(expected.isEmpty()) << c.sql;
        try {
            conn.Scalar(sql, c.params);
            ADD_FAILURE() << "no error: " << c.sql;
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.text(), expected);
        }
    }
    conn.Execute(QStringLiteral("insert into u (k, v) values (?, ?)"), {1, QStringLiteral("a")});
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from u")).toInt(), 1);

    const QString all = QStringLiteral("select * from u where k=?");
    EXPECT_EQ(conn.Select(all, {1}).names, QStringList({QStringLiteral("k"), QStringLiteral("v")}));
    conn.Execute(QStringLiteral("alter table u add column w integer default 9"));
    const ado::Rows after = conn.Select(all, {1});
    EXPECT_EQ(after.names, QStringList({QStringLiteral("k"), QStringLiteral("v"), QStringLiteral("w")}));
    EXPECT_EQ(after.rows.at(0).at(2).toInt(), 9);
    driver(QStringLiteral("alter table u rename column v to t"));   // the same count of columns (sqlite's words)
    EXPECT_EQ(conn.Select(all, {1}).names, QStringList({QStringLiteral("k"), QStringLiteral("t"), QStringLiteral("w")}));

    for (int i = 0; i < 80; ++i) EXPECT_EQ(conn.Scalar(QStringLiteral("select %1 + ?").arg(i), {i}).toInt(), 2 * i);
    EXPECT_EQ(conn.Scalar(QStringLiteral("select 0 + ?"), {5}).toInt(), 5);
    EXPECT_EQ(conn.Select(all, {2}).rows.size(), 0u);
}

// The transaction frame runs on kept statements too: nested levels are
// savepoints, and an inner rollback keeps the outer work.
TEST_F(KeptStatementTest, transaction_frames_nest_and_roll_back) {
    for (int round = 0; round < 2; ++round) {
        ado::Transaction outer(conn);
        conn.Execute(QStringLiteral("insert into v (k, x) values (?, ?)"), {round, QStringLiteral("outer")});
        {
            ado::Transaction inner(conn);
            conn.Execute(QStringLiteral("insert into v (k, x) values (?, ?)"), {round, QStringLiteral("inner")});
        }   // rolled back
        EXPECT_EQ(conn.transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from v where x=?"), {QStringLiteral("outer")}).toInt(), 2);
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from v where x=?"), {QStringLiteral("inner")}).toInt(), 0);
    EXPECT_EQ(conn.transactionDepth(), 0);
    EXPECT_THROW(conn.CommitTrans(), ado::Error);
}

// groupCount counts the rows itself on the embedded store: its groups and counts
// must be the store's own GROUP BY, whatever the storage classes (NULLs together,
// '' apart from NULL, texts byte by byte, 1 and 1.0 alike, '1' apart from 1).
TEST_F(KeptStatementTest, group_count_groups_as_the_store_groups) {
    const QList<QVariant> xs = {
        QVariant(), QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QStringLiteral("")), QVariant(QStringLiteral("a")),
        QVariant(QStringLiteral("A")), QVariant(QStringLiteral("a ")), QVariant(QStringLiteral("文字")), QVariant(QStringLiteral("文字")),
        QVariant(1), QVariant(1.0), QVariant(QStringLiteral("1")), QVariant(2.5), QVariant(2.5), QVariant(qint64(1) << 60),
        QVariant(QByteArray("\x00", 1)), QVariant(QByteArray("\x00", 1)), QVariant(QByteArray("\x00\x01", 2)),
    };
    for (int k = 0; k < xs.size(); ++k)
        for (int y : {k % 2, 1})   // a second column splits some groups
            driver(QStringLiteral("insert into v (k, x) values (?, ?)"), {y, xs[k]});
    driver(QStringLiteral("insert into w (k, x) values (9, 'other table')"));
    // a group as text: its values by kind (numbers by value) and its count
    auto key = [](const QVariant& x, const QVariant& y, const QVariant& n) -> QString {
        QString t;
        if (x.isNull()) t = QStringLiteral("null");
        else if (x.typeId() == QMetaType::QByteArray) t = QStringLiteral("blob ") + QString::fromLatin1(x.toByteArray().toHex());
        else if (x.typeId() == QMetaType::QString) t = QStringLiteral("text ") + x.toString();
        else t = QStringLiteral("number ") + QString::number(x.toDouble());
        return t + QStringLiteral(" | %1 | %2").arg(y.toLongLong()).arg(n.toLongLong());
    };
    QStringList expected, ours;
    QSqlQuery q = driver(QStringLiteral("select x, k, count(*) from (select k, x from v where k >= 0) g group by x, k"));
    while (q.next()) expected << key(q.value(0), q.value(1), q.value(2));
    const ado::Rows groups = ado::groupCount(conn, QStringLiteral("select k, x from v where k >= 0"), {QStringLiteral("x"), QStringLiteral("k")});
    EXPECT_EQ(groups.names, QStringList({QStringLiteral("x"), QStringLiteral("k"), QStringLiteral("n")}));
    for (const QVariantList& g : groups.rows) ours << key(g.at(0), g.at(1), g.at(2));
    expected.sort();
    ours.sort();
    EXPECT_EQ(ours, expected);
    EXPECT_TRUE(ado::groupCount(conn, QStringLiteral("select k from v where k < 0"), {QStringLiteral("k")}).rows.empty());
    EXPECT_THROW(ado::groupCount(conn, QStringLiteral("select nothere from v"), {QStringLiteral("nothere")}), ado::Error);
}

// Inside a batch the commits stay in the log; after it they are in the store and
// the automatic checkpoint is back as it was.
TEST_F(KeptStatementTest, batch_checkpoint_copies_the_log_once_at_the_end) {
    const QString store = QDir(dataDir()).filePath(QStringLiteral("kept.sqlite"));
    const QVariant before = conn.Scalar(QStringLiteral("PRAGMA wal_autocheckpoint"));
    ASSERT_GT(before.toInt(), 0);
    const qint64 empty = QFileInfo(store).size();
    {
        ado::BatchCheckpoint batch(conn);
        EXPECT_EQ(conn.Scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(), 0);
        for (int step = 0; step < 2; ++step) {   // some 1,500 pages of 4 KiB: twice the automatic threshold
            ado::Transaction tx(conn);
            for (int i = 0; i < 3000; ++i) conn.Execute(QStringLiteral("insert into v (k, x) values (?, ?)"), {i, QString(1000, QLatin1Char('x'))});
            tx.commit();
        }
        EXPECT_EQ(QFileInfo(store).size(), empty);   // all of it still in the log
    }
    EXPECT_GT(QFileInfo(store).size(), empty + 5'000'000);
    EXPECT_EQ(conn.Scalar(QStringLiteral("PRAGMA wal_autocheckpoint")), before);
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from v")).toInt(), 6000);
}

} // namespace

namespace {

// An index set aside in a transaction is back after done(), after a rollback, and
// where the store refused to drop it; outside a transaction nothing happens.
TEST_F(KeptStatementTest, an_index_set_aside_comes_back_whatever_ends_the_transaction) {
    conn.Execute(QStringLiteral("create index ix_v on v (k, x)"));
    for (int i = 0; i < 50; ++i) conn.Execute(QStringLiteral("insert into v (k, x) values (?, ?)"), {i % 5, QString::number(i)});
    const QString exists = QStringLiteral("select count(*) from sqlite_master where name='ix_v'");
    auto throughIndex = [&](int k) {   // read by the index alone, so a stale one shows
        QSqlQuery q = driver(QStringLiteral("select count(*) from v indexed by ix_v where k=?"), {k});
        return q.next() ? q.value(0).toInt() : -1;
    };

    {
        ado::IndexSetAside none(conn, QStringLiteral("ix_v"));
        EXPECT_FALSE(none.active());
    }
    {
        ado::Transaction tx(conn);
        ado::IndexSetAside aside(conn, QStringLiteral("ix_v"));
        ASSERT_TRUE(aside.active());
        EXPECT_EQ(conn.Scalar(exists).toInt(), 0);
        EXPECT_EQ(conn.Execute(QStringLiteral("update v set k=7 where k in (1, 2)")), 20);
        aside.done();
        tx.commit();
    }
    EXPECT_EQ(conn.Scalar(exists).toInt(), 1);
    EXPECT_EQ(throughIndex(7), 20);
    EXPECT_EQ(throughIndex(1), 0);

    try {
        ado::Transaction tx(conn);
        ado::IndexSetAside aside(conn, QStringLiteral("ix_v"));
        conn.Execute(QStringLiteral("update v set k=8 where k=7"));
        conn.Execute(QStringLiteral("update nothere set k=1"));
        tx.commit();
    } catch (const ado::Error&) {
    }
    EXPECT_EQ(conn.Scalar(exists).toInt(), 1);
    EXPECT_EQ(throughIndex(7), 20);
    EXPECT_EQ(throughIndex(8), 0);

    {
        ado::Transaction tx(conn);
        bool active = true;
        ado::eachRow(conn, QStringLiteral("select k from v"), {}, [&](const QVariantList&) {
            if (!active) return;
            ado::IndexSetAside busy(conn, QStringLiteral("ix_v"));   // the select still reads
            active = busy.active();
        });
        EXPECT_FALSE(active);
        tx.commit();
    }
    EXPECT_EQ(conn.Scalar(exists).toInt(), 1);
}

} // namespace
