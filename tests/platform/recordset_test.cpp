#include "support/suite_test.h"

#include <QDir>
#include <QSqlQuery>
#include <optional>
#include <random>

namespace {

// The same recordset behaviour on both back ends: the embedded sqlite one and a
// real ODBC driver (SQLite3 ODBC) reached through unixODBC.
class RecordsetTest : public SuiteTest, public ::testing::WithParamInterface<ado::Backend> {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        QString file = QDir(dataDir()).filePath(QStringLiteral("rs.sqlite"));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            d.setDatabaseName(file);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            q.exec(QStringLiteral("create table item (id integer primary key autoincrement, name text, qty integer default 0)"));
            q.exec(QStringLiteral("begin"));
            for (int i = 1; i <= 100; ++i) q.exec(QStringLiteral("insert into item (name, qty) values ('n%1', %1)").arg(i));
            q.exec(QStringLiteral("commit"));
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        ado::BackendConfig cfg = ado::config();
        cfg.backend = GetParam();
        if (GetParam() == ado::Backend::Odbc) {
            cfg.odbcDriver = QStringLiteral("SQLite3");
            ado::configure(cfg);
            conn.Open(QStringLiteral("Driver={sql server};Database=") + file);
        } else {
            cfg.dataDir = dataDir();
            ado::configure(cfg);
            conn.Open(QStringLiteral("Driver={sql server};server=x;uid=u;pwd=p;database=rs"));
        }
    }
    void TearDown() override {
        conn.Close();
        SuiteTest::TearDown();
    }
    ado::Connection conn;
    // The test's own checks in SQLite's dialect, kept out of the statement check.
    QVariant native(const QString& sql) {
        QSqlQuery q(conn.db());
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_P(RecordsetTest, moves_and_counts) {
    ado::Recordset rs(QStringLiteral("select * from item order by id"), conn);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.RecordCount(), 100);
    EXPECT_EQ(rs[QStringLiteral("name")].toString(), QStringLiteral("n1"));
    rs.MoveLast();
    EXPECT_EQ(rs[QStringLiteral("ID")].toInt(), 100);   // names are not case sensitive
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs[1].toString(), QStringLiteral("n99"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.bof());
    int n = 0;
    rs.MoveFirst();
    while (!rs.eof()) { ++n; rs.MoveNext(); }
    EXPECT_EQ(n, 100);
    EXPECT_THROW(rs.MoveNext(), ado::Error);
    EXPECT_THROW(rs[QStringLiteral("nope")], ado::Error);
}

// The count of a result larger than its first block leaves out the final order
// (SQLite would otherwise read every row); an order that picks rows stays.
TEST_P(RecordsetTest, counts_ordered_results) {
    const struct { const char* sql; int rows; } cases[] = {
        {"select * from item order by qty desc", 100},
        {"select top 80 * from item order by qty desc", 80},
        {"select * from item where name <> 'x order by name' order by id", 100},
        {"select * from item where id in (select top 90 id from item order by id) order by name", 90},
        {"select id from item where id <= 70 union select id from item where id > 20 order by id", 100},
    };
    for (const auto& c : cases) {
        // the ODBC stand-in driver is SQLite and knows no "top"
        if (GetParam() == ado::Backend::Odbc && QByteArray(c.sql).contains(" top ")) continue;
        ado::Recordset rs(QString::fromUtf8(c.sql), conn);
        EXPECT_EQ(rs.RecordCount(), c.rows) << c.sql;
    }
}

TEST_P(RecordsetTest, pages_of_27) {
    ado::Recordset rs(QStringLiteral("select id, name from item order by id"), conn);
    rs.PageSize = 27;
    EXPECT_EQ(rs.PageCount(), 4);
    rs.setAbsolutePage(4);
    EXPECT_EQ(rs.AbsolutePage(), 4);
    QStringList ids;
    for (int i = 0; i < rs.PageSize && !rs.eof(); ++i, rs.MoveNext()) ids << rs[0].toString();
    EXPECT_EQ(ids.size(), 19);
    EXPECT_EQ(ids.first(), QStringLiteral("82"));
    EXPECT_TRUE(rs.eof());
}

TEST_P(RecordsetTest, walks_back_from_a_jump_across_blocks) {
    ado::Recordset rs(QStringLiteral("select id from item order by id"), conn);
    rs.setAbsolutePosition(100);
    QList<int> ids;
    while (!rs.bof()) {
        ids << rs[0].toInt();
        rs.MovePrevious();
    }
    ASSERT_EQ(ids.size(), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ids[i], 100 - i);
}

TEST_P(RecordsetTest, add_update_delete_on_the_source_table) {
    {
        ado::Recordset rs(QStringLiteral("select * from item where 1=0"), conn);
        EXPECT_TRUE(rs.eof());
        rs.AddNew();
        rs[QStringLiteral("name")] = QStringLiteral("它's new");
        rs[QStringLiteral("qty")] = 7;
        rs.Update();
        EXPECT_EQ(rs[QStringLiteral("name")].toString(), QStringLiteral("它's new"));
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("select qty from item where name='它''s new'")).toInt(), 7);
    {
        ado::Recordset rs(QStringLiteral("select * from item where qty>=99 order by qty"), conn);
        rs[QStringLiteral("qty")] = 1000;
        rs.Update();
        rs.MoveNext();
        rs.Delete();
        rs.MoveNext();
        EXPECT_TRUE(rs.eof());
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item where qty=1000")).toInt(), 1);
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item where name='n100'")).toInt(), 0);
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item")).toInt(), 100);
}

TEST_P(RecordsetTest, repeated_edits_follow_the_columns_each_one_sets) {
    {
        ado::Recordset rs(QStringLiteral("select * from item where 1=0"), conn);
        const QStringList names = {QStringLiteral("a1"), QStringLiteral("a2"), QString(), QStringLiteral("a4")};
        for (int i = 0; i < names.size(); ++i) {
            rs.AddNew();
            if (!names[i].isEmpty()) rs[QStringLiteral("name")] = names[i];
            if (i == 1) rs[QStringLiteral("qty")] = 5;
            rs.Update();
        }
    }
    EXPECT_EQ(native(QStringLiteral("select group_concat(coalesce(name,'-') || ':' || qty, ',') from item where id>100")).toString(),
              QStringLiteral("a1:0,a2:5,-:0,a4:0"));
    {
        ado::Recordset rs(QStringLiteral("select * from item where id in (1,2,3) order by id"), conn);
        for (int i = 0; !rs.eof(); ++i, rs.MoveNext()) {
            rs[i == 1 ? QStringLiteral("name") : QStringLiteral("qty")] = i == 1 ? QVariant(QStringLiteral("x")) : QVariant(-i);
            rs.Update();
        }
    }
    EXPECT_EQ(native(QStringLiteral("select group_concat(name || ':' || qty, ',') from item where id<=3")).toString(),
              QStringLiteral("n1:0,x:2,n3:-2"));
    // a view has no rowid: it still opens and reads
    native(QStringLiteral("create view bigitems as select * from item where qty>95"));
    ado::Recordset v(QStringLiteral("select * from bigitems order by id"), conn);
    EXPECT_EQ(v.RecordCount(), 5);
    EXPECT_EQ(v[QStringLiteral("name")].toString(), QStringLiteral("n96"));
}

TEST_P(RecordsetTest, transactions_roll_back_everything) {
    {
        ado::Transaction t(conn);
        conn.Execute(QStringLiteral("delete from item where id<=10"));
        conn.Execute(QStringLiteral("update item set qty=0"));
    }   // no commit
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item where qty>0")).toInt(), 100);
    {
        ado::Transaction t(conn);
        conn.Execute(QStringLiteral("delete from item where id<=10"));
        t.commit();
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item")).toInt(), 90);
}

// Statements run again reuse their compiled form: values bound afresh, a failed
// statement compiles anew, a table rebuilt under a kept statement is read as it
// is now, and nothing kept holds the store when a transaction ends.
TEST_P(RecordsetTest, statements_run_again_with_their_values) {
    const QString byId = QStringLiteral("select name from item where id=?");
    EXPECT_EQ(conn.Scalar(byId, {3}).toString(), QStringLiteral("n3"));
    EXPECT_EQ(conn.Scalar(byId, {4}).toString(), QStringLiteral("n4"));
    EXPECT_FALSE(conn.Scalar(byId, {1000}).isValid());
    if (GetParam() == ado::Backend::Sqlite) {   // no values leave NULL, not the last run's; a wrong count is refused
        EXPECT_FALSE(conn.Scalar(byId).isValid());
        EXPECT_THROW(conn.Scalar(byId, {1, 2}), ado::Error);
        EXPECT_EQ(conn.Scalar(byId, {5}).toString(), QStringLiteral("n5"));
    }
    ado::Rows rows = conn.Select(QStringLiteral("select id, name from item where qty<=? order by id"), {2});
    EXPECT_EQ(rows.names, QStringList({QStringLiteral("id"), QStringLiteral("name")}));
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1][rows.column(QStringLiteral("NAME"))].toString(), QStringLiteral("n2"));

    const QString other = QStringLiteral("select count(*) from other");
    EXPECT_THROW(conn.Scalar(other), ado::Error);
    conn.Execute(QStringLiteral("create table other (id integer, name text)"));
    conn.Execute(QStringLiteral("insert into other (id, name) values (?, ?)"), {1, QStringLiteral("a")});
    EXPECT_EQ(conn.Scalar(other).toInt(), 1);
    const QString names = QStringLiteral("select name from other where id=?");
    EXPECT_EQ(conn.Scalar(names, {1}).toString(), QStringLiteral("a"));
    conn.Execute(QStringLiteral("drop table other"));
    conn.Execute(QStringLiteral("create table other (name text, id integer)"));
    conn.Execute(QStringLiteral("insert into other (id, name) values (?, ?)"), {1, QStringLiteral("b")});
    EXPECT_EQ(conn.Scalar(names, {1}).toString(), QStringLiteral("b"));

    {
        ado::Transaction t(conn);
        conn.Execute(QStringLiteral("update item set qty=? where id=?"), {0, 1});
        EXPECT_EQ(conn.Scalar(byId, {1}).toString(), QStringLiteral("n1"));
    }   // rolled back with kept statements idle
    {
        ado::Transaction t(conn);
        conn.Execute(QStringLiteral("update item set qty=? where id=?"), {0, 2});
        EXPECT_EQ(conn.Scalar(QStringLiteral("select qty from item where id=?"), {2}).toInt(), 0);
        t.commit();
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("select count(*) from item where qty=0")).toInt(), 1);
    conn.Close();   // kept statements go with the handle
    if (GetParam() == ado::Backend::Sqlite) conn.Open(QStringLiteral("Driver={sql server};server=x;uid=u;pwd=p;database=rs"));
    else conn.Open();
    EXPECT_EQ(conn.Scalar(byId, {2}).toString(), QStringLiteral("n2"));
}

// A recordset opened with bound values keeps them for every later read: the
// blocks read on, a page jump, the count, a re-read after an edit.
TEST_P(RecordsetTest, bound_values_serve_every_read_of_the_recordset) {
    ado::Recordset rs(ado::Bound(QStringLiteral("select * from item where qty>? and name<>? order by id"),
                                 {10, QStringLiteral("n50")}),
                      conn);
    EXPECT_EQ(rs.RecordCount(), 89);   // 11..100 without 50
    int seen = 0, last = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {   // past the first block of 64
        EXPECT_GT(rs[QStringLiteral("qty")].toInt(), last);
        last = rs[QStringLiteral("qty")].toInt();
        ++seen;
    }
    EXPECT_EQ(seen, 89);
    EXPECT_EQ(last, 100);
    rs.PageSize = 27;
    rs.setAbsolutePage(3);             // rows 55..81 of the result: qty 66 on
    EXPECT_EQ(rs[QStringLiteral("qty")].toInt(), 66);
    rs[QStringLiteral("name")] = QStringLiteral("改");
    rs.Update();
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("qty")].toInt(), 67);
    EXPECT_EQ(native(QStringLiteral("select name from item where qty=66")).toString(), QStringLiteral("改"));

    // a value that a paste would have turned into statement text finds its row
    const QString odd = QStringLiteral("o'%1?;--");
    conn.Execute(QStringLiteral("update item set name=? where id=7"), {odd});
    ado::Recordset found(QStringLiteral("select id from item where name=") + ado::Bound(QStringLiteral("?"), {odd}), conn);
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found[QStringLiteral("id")].toInt(), 7);
    EXPECT_THROW(ado::Recordset(ado::Bound(QStringLiteral("select id from item where name=?"), {QString(QChar(0xD800))}), conn),
                 ado::Error);
}

// Empty text and NULL, over generated rows on both back ends: whatever way a text
// reaches a statement (a bound value, a recordset insert, a recordset edit), a null
// QString is stored as '' and only ado::Null, or a NULL read back, stores NULL.
TEST_P(RecordsetTest, a_null_text_is_stored_as_the_empty_text_and_only_Null_as_NULL) {
    conn.Execute(QStringLiteral("create table kinds (k integer, via integer, x text, y text)"));
    const QVariant readNull = conn.Scalar(QStringLiteral("select null"));
    ASSERT_TRUE(readNull.isNull());
    // each kind of value with what the store must hold: a text, or NULL (nullopt)
    const struct { QVariant value; std::optional<QString> stored; } kinds[] = {
        {QVariant(QString()), QStringLiteral("")},
        {QVariant(QStringLiteral("")), QStringLiteral("")},
        {QVariant(QStringLiteral("运单 1'")), QStringLiteral("运单 1'")},
        {QVariant(QString().left(3)), QStringLiteral("")},      // a cut of a null text
        {QVariant(QStringLiteral("ab").mid(5)), QStringLiteral("")},  // a cut past the end
        {ado::Null, std::nullopt},
        {readNull, std::nullopt},
    };
    const int n = int(std::size(kinds));
    std::vector<std::pair<int, int>> expected;   // per row: kind of x, kind of y
    std::minstd_rand pick(54);
    for (int k = 0; k < 60; ++k) {
        const int a = int(pick() % unsigned(n)), b = int(pick() % unsigned(n)), via = int(pick() % 3u);
        expected.push_back({a, b});
        if (via == 0) {
            conn.Execute(QStringLiteral("insert into kinds (k, via, x, y) values (?, ?, ?, ?)"), {k, via, kinds[a].value, kinds[b].value});
        } else {
            ado::Recordset rs(QStringLiteral("select * from kinds where 1=0"), conn);
            rs.AddNew();
            rs[QStringLiteral("k")] = k;
            rs[QStringLiteral("via")] = via;
            rs[QStringLiteral("x")] = via == 1 ? kinds[a].value : QVariant(QStringLiteral("before"));
            rs[QStringLiteral("y")] = via == 1 ? kinds[b].value : QVariant(QStringLiteral("before"));
            rs.Update();
            if (via == 2) {   // an edit of the row just read
                ado::Recordset ed(QStringLiteral("select * from kinds where k=") + QString::number(k), conn);
                ed[QStringLiteral("x")] = kinds[a].value;
                ed[QStringLiteral("y")] = kinds[b].value;
                ed.Update();
            }
        }
    }
    auto stored = [&](int k, const char* col) -> std::optional<QString> {
        const QVariant v = native(QStringLiteral("select case when %1 is null then null else '[' || typeof(%1) || ']' || %1 end from kinds where k=%2")
                                      .arg(QString::fromLatin1(col)).arg(k));
        if (v.isNull()) return std::nullopt;
        return v.toString();
    };
    auto want = [&](int kind) -> std::optional<QString> {
        if (!kinds[kind].stored) return std::nullopt;
        return QStringLiteral("[text]") + *kinds[kind].stored;
    };
    for (int k = 0; k < int(expected.size()); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stored(k, "x"), want(expected[size_t(k)].first));
        EXPECT_EQ(stored(k, "y"), want(expected[size_t(k)].second));
    }
    // a row copied as read keeps its NULLs and its empty texts apart
    const ado::Rows rows = conn.Select(QStringLiteral("select k, x, y from kinds order by k"));
    for (const QVariantList& r : rows.rows)
        conn.Execute(QStringLiteral("insert into kinds (k, via, x, y) values (?, 9, ?, ?)"), {r[0].toInt() + 1000, r[1], r[2]});
    EXPECT_EQ(native(QStringLiteral("select count(*) from kinds a join kinds b on b.k=a.k+1000 where a.x is b.x and a.y is b.y")).toInt(),
              int(expected.size()));
    // the cases drawn hold every kind in both columns and every way of writing
    EXPECT_EQ(native(QStringLiteral("select count(distinct via) from kinds where via<9")).toInt(), 3);
    EXPECT_GT(native(QStringLiteral("select count(*) from kinds where x is null and via=1")).toInt(), 0);
    EXPECT_GT(native(QStringLiteral("select count(*) from kinds where y='' and via=2")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(backends, RecordsetTest, ::testing::Values(ado::Backend::Sqlite, ado::Backend::Odbc),
                         [](const auto& info) { return info.param == ado::Backend::Sqlite ? "sqlite" : "odbc"; });

TEST(connstr, values_with_separators_are_braced) {
    auto attrs = ado::parseConnectionString(QStringLiteral("Driver={sql server};server=h,1433;uid=sa;pwd=") +
                                            ado::quoteConnValue(QStringLiteral("a;b}c")) + QStringLiteral(";database=x"));
    EXPECT_EQ(attrs.value(QStringLiteral("pwd")), QStringLiteral("a;b}c"));
    EXPECT_EQ(attrs.value(QStringLiteral("database")), QStringLiteral("x"));
    EXPECT_EQ(attrs.value(QStringLiteral("server")), QStringLiteral("h,1433"));
    EXPECT_EQ(ado::quoteConnValue(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
