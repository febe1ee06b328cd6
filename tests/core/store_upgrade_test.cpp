// Stores made by an earlier build brought to the current schema at start: the
// copy taken first, rows kept, a second start doing nothing, a newer store refused,
// a failure half-way leaving the store as it was, one copy kept per version;
// damaged stores named at start; the data folder and its stores private to their
// owner, a folder that refuses writing named; a full disk (a small one mounted for
// the test) and a store in use told in the program's words.
#include "core/embedded_db.h"
#include "core/settings.h"
#include "core/store_file.h"
#include "platform/ado/bound.h"
#include "support/suite_test.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A plain connection of the test's own on a store file.
class Probe {
public:
    // read-only: closing it writes nothing back (no checkpoint of a WAL)
    explicit Probe(const QString& file, bool readOnly = false) : name_(QStringLiteral("probe_%1").arg(++serial_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        if (readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open()) << file;
        if (!readOnly) exec(QStringLiteral("pragma synchronous = off"));   // throw-away stores: no waits on the disk
    }
    ~Probe() {
        { QSqlDatabase::database(name_).close(); }
        QSqlDatabase::removeDatabase(name_);
    }
    bool exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(name_));
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        return q.exec();
    }
    // every row as texts (NULL shown as such)
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        QSqlQuery q(QSqlDatabase::database(name_));
        if (!q.exec(sql)) {
            ADD_FAILURE() << q.lastError().text() << "\n" << sql;
            return out;
        }
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << row;
        }
        return out;
    }
    QString one(const QString& sql) {
        const auto r = rows(sql);
        return r.isEmpty() || r[0].isEmpty() ? QString() : r[0][0];
    }
    QStringList column(const QString& sql) {
        QStringList out;
        for (const QStringList& r : rows(sql)) out << r.value(0);
        return out;
    }
    QStringList tables() {
        return column(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
    }
    QStringList columns(const QString& table, bool withGenerated = true) {
        return column(QStringLiteral("select name from pragma_table_xinfo('%1')%2").arg(table, withGenerated ? QString() : QStringLiteral(" where hidden = 0")));
    }

private:
    static inline int serial_ = 0;
    QString name_;
};

// The schema, the version and every row of a store, as text.
QStringList dump(const QString& file) {
    Probe p(file);
    QStringList out = p.column(QStringLiteral("select type || ' ' || name || ': ' || sql from sqlite_master order by name"));
    out << QStringLiteral("version ") + p.one(QStringLiteral("pragma user_version"));
    for (const QString& t : p.tables())
        for (const QStringList& r : p.rows(QStringLiteral("select * from [%1] order by rowid").arg(t))) out << t + QStringLiteral(": ") + r.join(QLatin1Char('|'));
    return out;
}

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// The files beside a store that are copies of it taken at the given version
// (parts of unfinished copies included).
QStringList copiesOf(const QString& file, int version) {
    const QDir dir = QFileInfo(file).absoluteDir();
    const QString prefix = QFileInfo(file).fileName() + QStringLiteral(".v%1-").arg(version);
    QStringList out;
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (f.startsWith(prefix)) out << dir.filePath(f);
    return out;
}

QString folderRefused(const QString& dir) {
    return QStringLiteral("数据文件夹不可写，数据库无法使用，请检查文件夹的权限（或磁盘是否只读）。（文件夹“%1”）").arg(QFileInfo(dir).absoluteFilePath());
}

// Two rows in every table, each cell a number of its own (unique wherever a
// column must be); generated columns are left to SQLite.
void fill(const QString& file) {
    Probe p(file);
    int n = 1000;
    for (const QString& t : p.tables()) {
        const QStringList cols = p.columns(t, false);
        QStringList marks, names;
        for (const QString& c : cols) {
            marks << QStringLiteral("?");
            names << QLatin1Char('[') + c + QLatin1Char(']');
        }
        for (int r = 0; r < 2; ++r) {
            QVariantList values;
            for (qsizetype i = 0; i < cols.size(); ++i) values << ++n;
            EXPECT_TRUE(p.exec(QStringLiteral("insert into [%1] (%2) values (%3)").arg(t, names.join(','), marks.join(',')), values)) << t;
        }
    }
}

struct Shape {
    std::map<QString, std::set<QString>> columns;   // lower-case names
    std::map<QString, QString> indexes;   // name -> statement without blanks
};
Shape shapeOf(const QString& file) {
    Probe p(file);
    Shape s;
    for (const QString& t : p.tables())
        for (const QString& c : p.columns(t)) s.columns[t.toLower()].insert(c.toLower());
    for (const QStringList& i : p.rows(QStringLiteral("select name, sql from sqlite_master where type = 'index' and sql is not null")))
        s.indexes[i[0].toLower()] = i[1].toLower().remove(QRegularExpression(QStringLiteral("\\s+")));
    return s;
}

// Every table and column of the current schema is there; every index too, as
// the schema defines it now.
void expectCurrentShape(const QString& file, const Shape& current) {
    const Shape have = shapeOf(file);
    EXPECT_EQ(have.columns, current.columns) << file;
    for (const auto& [name, sql] : current.indexes) EXPECT_EQ(have.indexes.count(name) ? have.indexes.at(name) : QString(), sql) << file;
}

class StoreUpgradeTest : public SuiteTest {
protected:
    // The data folder of the test's stores (the fixture's own stay where they are).
    QString useFolder(const QString& name) {
        const QString dir = QDir(dataDir()).filePath(name);
        QDir().mkpath(dir);
        core::settings().dataDir = dir;
        core::applyDatabaseSettings();
        return dir;
    }
    static QString fileOf(const QString& store) { return QDir(core::settings().dataDir).filePath(store + QStringLiteral(".sqlite")); }
    // A store of the schema an earlier build had (tests/core/older_schema), filled.
    static void olderStore(const QString& file, const QStringList& roles) {
        const QString current = core::settings().schemaDir;
        core::settings().schemaDir = QDir(QFileInfo(current).absolutePath()).filePath(QStringLiteral("tests/core/older_schema"));
        core::createStore(file, roles, false);
        core::settings().schemaDir = current;
        fill(file);
    }
    std::map<QString, QStringList> olderStores() {
        std::map<QString, QStringList> out;
        for (const auto& [store, roles] : core::storeRoles()) {
            olderStore(fileOf(store), roles);
            out[fileOf(store)] = roles;
        }
        return out;
    }
    // The shape of stores made afresh by this build, per role group.
    std::map<QStringList, Shape> currentShapes() {
        std::map<QStringList, Shape> out;
        const QString dir = QDir(dataDir()).filePath(QStringLiteral("fresh"));
        for (const auto& [store, roles] : core::storeRoles()) {
            const QString file = QDir(dir).filePath(store + QStringLiteral(".sqlite"));
            if (!QFileInfo::exists(file)) core::createStore(file, roles, false);
            out[roles] = shapeOf(file);
        }
        return out;
    }
    void TearDown() override {
        core::setStoreCreationStep({});
        SuiteTest::TearDown();
    }
};

TEST_F(StoreUpgradeTest, stores_of_an_earlier_build_are_upgraded_keeping_every_row) {
    useFolder(QStringLiteral("older"));
    const auto stores = olderStores();
    const QString shop = fileOf(core::settings().demoShopDatabase);
    const QString server = fileOf(ado::storeName(core::settings().serverDatabase));
    {
        Probe p(shop);
        ASSERT_TRUE(p.exec(QStringLiteral("insert into G_Customer_CustomerList (CustomerID, tel, CustomerName) values (7, '13800000000', '张三')")));
        ASSERT_TRUE(p.exec(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO) values (70, 'T70')")));
        ASSERT_TRUE(p.exec(QStringLiteral("insert into G_Trade_GoodsList (RecID, TradeID, GoodsID) values (71, 70, 5)")));
        ASSERT_TRUE(p.exec(QStringLiteral("insert into thh (id, wldh) values (72, 'SF123')")));
    }
    {
        Probe p(server);
        ASSERT_TRUE(p.exec(QStringLiteral("insert into Class (Classid, ClassName) values (73, '服务器地址')")));
    }
    std::map<QString, QStringList> before;
    std::map<QString, int> oldVersion;
    for (const auto& [file, roles] : stores) {
        before[file] = dump(file);
        oldVersion[file] = Probe(file).one(QStringLiteral("pragma user_version")).toInt();
        EXPECT_LT(oldVersion[file], core::schemaVersion());
    }

    const QStringList log = core::prepareEmbeddedDatabases();

    EXPECT_EQ(log.size(), qsizetype(stores.size())) << log.join('\n');
    const auto shapes = currentShapes();
    for (const auto& [file, roles] : stores) {
        SCOPED_TRACE(file.toStdString());
        expectCurrentShape(file, shapes.at(roles));
        Probe p(file);
        EXPECT_EQ(p.one(QStringLiteral("pragma user_version")).toInt(), core::schemaVersion());
        // every row of the earlier tables keeps its values and its number
        for (const QString& t : Probe(file).tables()) {
            QStringList old;
            for (const QString& line : before[file])
                if (line.startsWith(t + QStringLiteral(": "))) old << line;
            if (old.isEmpty()) continue;   // a table the earlier build lacked
            // the earlier columns come first, in their order
            const qsizetype n = old.first().count(QLatin1Char('|')) + 1;
            QStringList now;
            for (const QStringList& r : p.rows(QStringLiteral("select * from [%1] order by rowid").arg(t))) now << t + QStringLiteral(": ") + r.mid(0, n).join(QLatin1Char('|'));
            EXPECT_EQ(now, old) << t;
        }
        // the copy beside it: the store as it was, private, named in the log
        const QStringList copies = QDir(QFileInfo(file).absolutePath())
                                       .entryList({QFileInfo(file).fileName() + QStringLiteral(".v%1-*").arg(oldVersion[file])}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = QDir(QFileInfo(file).absolutePath()).filePath(copies[0]);
        EXPECT_EQ(dump(copy), before[file]);
        EXPECT_EQ(modeOf(copy), 0600u);
        EXPECT_EQ(log.filter(copy).size(), 1) << log.join('\n');
    }
    // columns the later build added: the schema's defaults on the earlier rows
    Probe p(shop);
    EXPECT_EQ(p.rows(QStringLiteral("select tel, CustomerName, tradecount, profittotal, regtime is not null from G_Customer_CustomerList where CustomerID = 7")),
              (QList<QStringList>{{"13800000000", "张三", "0", "0", "1"}}));
    EXPECT_EQ(p.one(QStringLiteral("select [旗标] from G_Trade_TradeList where TradeID = 70")), QString());
    EXPECT_EQ(p.rows(QStringLiteral("select fhflag, nocgcount from G_Trade_GoodsList where RecID = 71")), (QList<QStringList>{{"0", "NULL"}}));
    EXPECT_EQ(p.one(QStringLiteral("select wldhlen from thh where id = 72")), QStringLiteral("5"));
    EXPECT_EQ(Probe(server).one(QStringLiteral("select RootID from Class where Classid = 73")), QStringLiteral("0"));

    // a second start does nothing: no copy, not a byte changed
    std::map<QString, QByteArray> bytes;
    for (const auto& [file, roles] : stores) bytes[file] = bytesOf(file);
    const QStringList files = QDir(core::settings().dataDir).entryList(QDir::Files);
    EXPECT_TRUE(core::prepareEmbeddedDatabases().isEmpty());
    EXPECT_EQ(QDir(core::settings().dataDir).entryList(QDir::Files), files);
    for (const auto& [file, roles] : stores) EXPECT_EQ(bytesOf(file), bytes[file]) << file;

    // the program's own statements on the later columns run on the upgraded store
    ado::Connection c;
    c.Open(connStr(QStringLiteral("shop")));
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from G_Customer_CustomerList where tradecount = 0 and isnull(stat, '') = ''")).toInt(), 3);
    c.Close();
}

// Older stores generated from the current schema: tables, columns and indexes
// left out at random (with every kind of column and default the schema has),
// filled, then upgraded: the current shape, and every row's values kept.
TEST_F(StoreUpgradeTest, generated_older_stores_come_back_to_the_current_shape_with_their_rows) {
    const auto shapes = currentShapes();
    for (quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        useFolder(QStringLiteral("generated%1").arg(seed));
        for (const auto& [store, roles] : core::storeRoles()) {
            const QString file = fileOf(store);
            core::createStore(file, roles, false);
            {
                Probe p(file);
                for (const QString& i : p.column(QStringLiteral("select name from sqlite_master where type = 'index' and sql is not null")))
                    if (random.bounded(3) == 0) p.exec(QStringLiteral("drop index [%1]").arg(i));
                for (const QString& t : p.tables()) {
                    if (random.bounded(5) == 0) {
                        p.exec(QStringLiteral("drop table [%1]").arg(t));
                        continue;
                    }
                    const QStringList cols = p.columns(t);
                    // a column that is NOT NULL with no default can only ever come with its table
                    // (older rows would have no value for it), so it is never one an older store lacks
                    const QStringList required = p.column(
                        QStringLiteral("select name from pragma_table_info('%1') where [notnull] = 1 and dflt_value is null").arg(t));
                    for (qsizetype c = cols.size() - 1; c > 0; --c)   // SQLite refuses some (keys, indexed): they stay
                        if (random.bounded(3) == 0 && !required.contains(cols[c]))
                            p.exec(QStringLiteral("alter table [%1] drop column [%2]").arg(t, cols[c]));
                }
                p.exec(QStringLiteral("pragma user_version = 1"));
            }
            fill(file);
            std::map<QString, QPair<QStringList, QList<QStringList>>> rows;
            QList<QStringList> counters;
            {
                Probe p(file);
                // the last row goes: a table's autoincrement counter stays above its rows
                for (const QString& t : p.tables()) p.exec(QStringLiteral("delete from [%1] where rowid = (select max(rowid) from [%1])").arg(t));
                counters = p.rows(QStringLiteral("select name, seq from sqlite_sequence order by name"));
                for (const QString& t : p.tables()) {
                    const QStringList cols = p.columns(t, false);
                    rows[t] = {cols, p.rows(QStringLiteral("select rowid, [%1] from [%2] order by rowid").arg(cols.join(QStringLiteral("], [")), t))};
                }
            }
            EXPECT_FALSE(core::upgradeStore(file, roles).isEmpty());
            expectCurrentShape(file, shapes.at(roles));
            Probe p(file);
            for (const QStringList& c : counters)
                EXPECT_EQ(p.one(QStringLiteral("select seq from sqlite_sequence where name = '%1'").arg(c[0])), c[1]) << c[0];
            for (const auto& [t, had] : rows)
                EXPECT_EQ(p.rows(QStringLiteral("select rowid, [%1] from [%2] order by rowid").arg(had.first.join(QStringLiteral("], [")), t)), had.second) << t;
        }
    }
}

// A fault at any step of the upgrade (a planted one, as a full disk would give)
// leaves the store as it was and says so; the next start upgrades it.
TEST_F(StoreUpgradeTest, an_upgrade_failing_half_way_leaves_the_store_as_it_was) {
    useFolder(QStringLiteral("older"));
    const auto stores = olderStores();
    const QString file = fileOf(core::settings().demoShopDatabase);
    const QStringList roles = stores.at(file);
    const QString pristine = file + QStringLiteral(".pristine");
    ASSERT_TRUE(QFile::copy(file, pristine));
    const QStringList before = dump(file);

    int total = 0;
    core::setStoreCreationStep([&] { ++total; });
    core::upgradeStore(file, roles);
    core::setStoreCreationStep({});
    ASSERT_GT(total, 4);   // tables, columns, indexes and the commit

    for (int at : {1, total / 2, total - 1}) {
        SCOPED_TRACE(at);
        core::removeWithJournals(file);
        ASSERT_TRUE(QFile::copy(pristine, file));
        int n = 0;
        core::setStoreCreationStep([&] {
            if (++n == at) throw ado::Error(QStringLiteral("database or disk is full"));
        });
        try {
            core::upgradeStore(file, roles);
            ADD_FAILURE() << "no error";
        } catch (const ado::Error& e) {
            EXPECT_TRUE(e.text().contains(file)) << e.text();
            EXPECT_TRUE(e.text().contains(QStringLiteral("升级失败，文件未作任何改动"))) << e.text();
            EXPECT_TRUE(e.text().contains(QStringLiteral("database or disk is full"))) << e.text();
        }
        core::setStoreCreationStep({});
        EXPECT_EQ(dump(file), before);
    }
    EXPECT_FALSE(core::upgradeStore(file, roles).isEmpty());
    EXPECT_NE(dump(file), before);
}

// Each failed or killed attempt of an upgrade from one version used to leave a full
// copy of its own: a later attempt replaces the earlier copies of that version
// (and the part of a copy killed half-way) once its own is complete.
TEST_F(StoreUpgradeTest, failed_upgrades_from_one_version_leave_one_copy) {
    useFolder(QStringLiteral("older"));
    const auto stores = olderStores();
    const QString file = fileOf(core::settings().demoShopDatabase);
    const int version = Probe(file, true).one(QStringLiteral("pragma user_version")).toInt();
    ASSERT_GT(version, 1);
    const QString earlier = file + QStringLiteral(".v%1-20200101-000000").arg(version);
    const QString killed = file + QStringLiteral(".v%1-20200101-000001.part").arg(version);
    const QString otherVersion = file + QStringLiteral(".v1-20200101-000000");
    for (const QString& f : {earlier, otherVersion}) ASSERT_TRUE(QFile::copy(file, f));
    ASSERT_TRUE(QFile(killed).open(QIODevice::WriteOnly));
    const QStringList before = dump(file);

    core::setStoreCreationStep([] { throw ado::Error(QStringLiteral("database or disk is full")); });
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(core::upgradeStore(file, stores.at(file)), ado::Error);
        const QStringList copies = copiesOf(file, version);
        ASSERT_EQ(copies.size(), 1) << copies.join('\n').toStdString();
        EXPECT_NE(copies[0], earlier);
        EXPECT_EQ(dump(copies[0]), before);
        EXPECT_EQ(modeOf(copies[0]), 0600u);
    }
    core::setStoreCreationStep({});
    const QString line = core::upgradeStore(file, stores.at(file));
    const QStringList copies = copiesOf(file, version);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(dump(copies[0]), before);
    EXPECT_TRUE(line.contains(copies[0])) << line;
    EXPECT_TRUE(QFileInfo::exists(otherVersion));   // a copy of another version stays
}

// The copy taken before an upgrade lands at its path as named, whatever the path holds.
TEST_F(StoreUpgradeTest, a_copy_goes_to_a_path_holding_quotes_and_marks) {
    const QString dir = useFolder(QStringLiteral("it's 100%"));
    const QString from = QDir(dir).filePath(QStringLiteral("a.sqlite")), to = QDir(dir).filePath(QStringLiteral("b'?%1'';.sqlite"));
    {
        core::StoreFile f(from, QStringLiteral("copy_test"));
        f.requireOpen();
        f.exec(QStringLiteral("create table t (x)"));
        f.exec(QStringLiteral("insert into t values (?)"), {QStringLiteral("o'k")});
        f.copyInto(to);
    }
    EXPECT_EQ(Probe(to).one(QStringLiteral("select x from t")), QStringLiteral("o'k"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2);
}

TEST_F(StoreUpgradeTest, a_store_of_a_newer_build_is_refused_and_left_alone) {
    const QString file = fileOf(core::settings().demoShopDatabase);
    {
        Probe p(file);
        ASSERT_TRUE(p.exec(QStringLiteral("pragma user_version = %1").arg(core::schemaVersion() + 1)));
    }
    const QStringList before = dump(file);
    const QStringList files = QDir(core::settings().dataDir).entryList(QDir::Files);
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("数据库文件“%1”由较新版本的程序建立或升级（表结构版本 %2，本程序为 %3），"
                                           "本程序不能使用它。请使用较新版本的程序。")
                                .arg(file).arg(core::schemaVersion() + 1).arg(core::schemaVersion()));
    }
    EXPECT_EQ(dump(file), before);
    EXPECT_EQ(QDir(core::settings().dataDir).entryList(QDir::Files), files);
}

// Damage that SQLite would meet only at a later read is named at start.
TEST_F(StoreUpgradeTest, a_damaged_store_is_named_at_start) {
    EXPECT_TRUE(core::prepareEmbeddedDatabases().isEmpty());   // the healthy stores pass
    struct Case {
        const char* what;
        QString store;
        std::function<void(QByteArray&)> damage;
    };
    const QString exchange = ado::storeName(core::settings().exchangeDatabase);
    const QString shop = ado::storeName(core::settings().demoShopDatabase);
    const std::vector<Case> cases{
        {"cut to half its length", exchange, [](QByteArray& b) { b.truncate(b.size() / 2); }},
        {"cut inside a page", exchange, [](QByteArray& b) { b.chop(100); }},
        {"overwritten with other bytes", shop, [](QByteArray& b) {
             for (qsizetype i = 0; i < b.size(); ++i) b[i] = char(i * 7 + 3);
         }},
        {"pages after the first zeroed", shop, [](QByteArray& b) {
             const int page = (quint8(b[16]) << 8) | quint8(b[17]);
             for (qsizetype i = page; i < b.size(); ++i) b[i] = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = fileOf(c.store);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        f.close();
        QByteArray bad = whole;
        c.damage(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        try {
            core::prepareEmbeddedDatabases();
            ADD_FAILURE() << "no error";
        } catch (const ado::Error& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("数据库文件“%1”已损坏").arg(file))) << e.text();
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole);
        f.close();
    }
    EXPECT_TRUE(core::prepareEmbeddedDatabases().isEmpty());
}

// A page the start's check does not read (it reads each table's first page only),
// damaged in a store of an older version: the copy taken before the upgrade meets
// it, and the store is named damaged, as the start names others; the copy of an
// earlier attempt stays, and no part of the new one.
TEST_F(StoreUpgradeTest, a_damaged_older_store_is_named_damaged_when_its_copy_is_taken) {
    useFolder(QStringLiteral("older"));
    olderStores();
    const QString file = fileOf(core::settings().demoShopDatabase);
    int version = 0;
    {
        Probe p(file);
        version = p.one(QStringLiteral("pragma user_version")).toInt();
        // a table of many pages and no index (the copy builds indexes afresh, reading only tables)
        ASSERT_TRUE(p.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                          "insert into kdmoney (id, kdname) select 5000 + i, printf('%0300d', i) from n")));
    }
    const QString earlier = file + QStringLiteral(".v%1-20200101-000000").arg(version);
    ASSERT_TRUE(QFile::copy(file, earlier));
    {
        // the last page (the table's last rows) overwritten
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray head = f.read(100);
        const int page = (quint8(head[16]) << 8) | quint8(head[17]);
        ASSERT_TRUE(f.seek(f.size() - page));
        f.write(QByteArray(page, char(0x5a)));
    }
    {
        Probe p(file, true);
        EXPECT_EQ(p.one(QStringLiteral("select count(*) from (select 1 from kdmoney limit 1)")), QStringLiteral("1"));   // within reach of a first-page read
    }
    const QByteArray bytes = bytesOf(file);
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("数据库文件“%1”已损坏（").arg(file))) << e.text();
        EXPECT_FALSE(e.text().contains(QStringLiteral("vacuum"), Qt::CaseInsensitive)) << e.text();
        EXPECT_FALSE(e.text().contains(QStringLiteral("副本"))) << e.text();
    }
    EXPECT_EQ(copiesOf(file, version), QStringList{earlier});
    EXPECT_EQ(bytesOf(file), bytes);
}

// A program killed with its last changes in the WAL, the store file then cut to
// half its pages: SQLite takes the length from the WAL and reads the schema
// without a complaint; the start names the store.
TEST_F(StoreUpgradeTest, a_store_cut_short_beside_its_wal_is_named_at_start) {
    const QString from = fileOf(ado::storeName(core::settings().exchangeDatabase));
    for (int i = 0; i < 200; ++i)
        exec(QStringLiteral("exchange"), QStringLiteral("insert into shou ([物流订单号]) values ('SF%1')").arg(i));
    // the files as the killed program leaves them (its connection still open)
    auto bytes = [](const QString& f) {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    const QByteArray store = bytes(from), wal = bytes(from + QStringLiteral("-wal"));
    ASSERT_FALSE(wal.isEmpty());
    const QString dir = useFolder(QStringLiteral("killed"));
    for (const QString& f : QDir(QFileInfo(from).absolutePath()).entryList({QStringLiteral("*.sqlite")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(QFileInfo(from).absolutePath()).filePath(f), QDir(dir).filePath(f)));
    const QString file = fileOf(ado::storeName(core::settings().exchangeDatabase));
    auto lay = [&](qint64 length) {
        core::removeWithJournals(file);
        QFile out(file), log(file + QStringLiteral("-wal"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && log.open(QIODevice::WriteOnly));
        out.write(store.left(length));
        log.write(wal);
    };
    lay(store.size());
    EXPECT_TRUE(core::prepareEmbeddedDatabases().isEmpty());   // whole, it passes

    const int page = (quint8(store[16]) << 8) | quint8(store[17]);
    ASSERT_GT(store.size() / page, 2);
    lay(store.size() / page / 2 * page);
    {
        Probe cut(file, true);
        EXPECT_NE(cut.one(QStringLiteral("select count(*) from sqlite_master")), QString());
    }
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("数据库文件“%1”已损坏（文件不完整").arg(file))) << e.text();
    }
}

// Stores hold password hashes and database passwords: their folder and files are
// their owner's alone, made so and tightened at start; other files stay as they are.
TEST_F(StoreUpgradeTest, the_data_folder_and_its_stores_are_private) {
    const QString dir = core::settings().dataDir;
    const QString shop = fileOf(core::settings().demoShopDatabase);
    const QString exchange = fileOf(ado::storeName(core::settings().exchangeDatabase));
    const QString copy = shop + QStringLiteral(".v1-20260101-000000");
    const QString other = QDir(dir).filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(QFile::copy(shop, copy));
    ASSERT_TRUE(QFile(other).open(QIODevice::WriteOnly));
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    for (const QString& f : {shop, copy, other}) ::chmod(QFile::encodeName(f).constData(), 0644);
    ::chmod(QFile::encodeName(exchange).constData(), 0444);   // kept read-only by its owner: stays so

    core::prepareEmbeddedDatabases();
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(shop), 0600u);
    EXPECT_EQ(modeOf(copy), 0600u);
    EXPECT_EQ(modeOf(exchange), 0400u);
    EXPECT_EQ(modeOf(other), 0644u);

    const QString fresh = useFolder(QStringLiteral("new/data"));
    ::chmod(QFile::encodeName(fresh).constData(), 0755);
    const QStringList created = core::createEmbeddedDatabases(true);
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(modeOf(fresh), 0700u);
    for (const QString& f : created) EXPECT_EQ(modeOf(f), 0600u) << f;
}

// A folder its owner keeps read-only (0500) loses the rights of group and others
// only, and the start names it: the stores, their logs and copies are written
// there. The administrator, whom the system lets write anyway, keeps to the owner's
// choice too (the tests run as the administrator).
TEST_F(StoreUpgradeTest, a_read_only_data_folder_stays_read_only_and_is_named) {
    const QString dir = core::settings().dataDir;
    const QStringList files = QDir(dir).entryList(QDir::Files);
    for (unsigned mode : {0500u, 0555u, 0550u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), mode), 0);
        try {
            core::prepareEmbeddedDatabases();
            ADD_FAILURE() << "no error";
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.text(), folderRefused(dir)) << e.text().toStdString();
            EXPECT_TRUE(ado::storeUnavailable(e));
        }
        EXPECT_EQ(modeOf(dir), 0500u);
        EXPECT_EQ(QDir(dir).entryList(QDir::Files), files);
    }
    // a first start in such a folder makes no store there
    const QString fresh = useFolder(QStringLiteral("fresh"));
    ASSERT_EQ(::chmod(QFile::encodeName(fresh).constData(), 0555), 0);
    try {
        core::createEmbeddedDatabases(true);
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), folderRefused(fresh)) << e.text().toStdString();
    }
    EXPECT_EQ(modeOf(fresh), 0500u);
    EXPECT_TRUE(QDir(fresh).entryList(QDir::Files).isEmpty());
    for (const QString& d : {dir, fresh}) ::chmod(QFile::encodeName(d).constData(), 0700);
}

// A folder mounted afresh (read-only, a small disk) for a child run of this
// program: the mount is made in a mount namespace of the child's own, so it goes
// with the child whatever happens. The child runs the tests of `filter`, finding
// the folder in `var`. Empty where namespaces or mounts are not allowed (not the
// administrator): the caller skips.
std::optional<QString> runOnMount(const QString& dir, const QString& mount, const char* var, const QString& filter) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (::geteuid() != 0 || unshare.isEmpty()) return std::nullopt;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(var), dir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(unshare, {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
                      QStringLiteral("-c"),
                      mount + QStringLiteral(R"( || exit 77; echo "mounted"; exec "$0" --gtest_filter="$2")"),
                      QCoreApplication::applicationFilePath(), dir, filter});
    const bool ended = p.waitForFinished(300000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_TRUE(ended) << out.toStdString();
    if (!out.contains(QStringLiteral("mounted\n"))) return std::nullopt;
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ]")) && !out.contains(QStringLiteral("[  FAILED  ]"))) << out.toStdString();
    return out;
}

// A data folder on a read-only mount is named as well (it refuses even the
// administrator).
const char kReadOnlyFolderVar[] = "SUITE_READ_ONLY_FOLDER";

TEST_F(StoreUpgradeTest, a_data_folder_on_a_read_only_mount_is_named) {
    const QString from = core::settings().dataDir;
    const QString dir = useFolder(QStringLiteral("mounted"));
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(f), QDir(dir).filePath(f)));
        Probe(QDir(dir).filePath(f)).exec(QStringLiteral("pragma journal_mode = wal"));   // as the program leaves them
    }
    if (!runOnMount(dir, QStringLiteral(R"(mount --bind -o ro "$1" "$1")"), kReadOnlyFolderVar, QStringLiteral("ReadOnlyMountChild.run")))
        GTEST_SKIP() << "no read-only mount here";
}

// The child's side of the test above (skipped in any other run).
class ReadOnlyMountChild : public SuiteTest {};

TEST_F(ReadOnlyMountChild, run) {
    const QString dir = qEnvironmentVariable(kReadOnlyFolderVar);
    if (dir.isEmpty()) GTEST_SKIP() << "runs as the child of the read-only mount test only";
    ASSERT_FALSE(QFile(QDir(dir).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly));   // truly read-only
    core::settings().dataDir = dir;
    core::applyDatabaseSettings();
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), folderRefused(dir)) << e.text().toStdString();
    }
}

// A full disk, for real: a small disk (tmpfs) mounted for a child run, filled
// up to what each case leaves free.
const char kSmallDiskVar[] = "SUITE_SMALL_DISK";

TEST_F(StoreUpgradeTest, a_full_disk_is_said_so_and_leaves_every_store_as_it_was) {
    const QString dir = useFolder(QStringLiteral("small"));
    if (!runOnMount(dir, QStringLiteral(R"(mount -t tmpfs -o size=64m,mode=0700 tmpfs "$1")"), kSmallDiskVar, QStringLiteral("SmallDisk.*")))
        GTEST_SKIP() << "no small disk can be mounted here";
}

QString diskFull(const QString& file) {
    return QStringLiteral("磁盘已满，数据没有写入，请腾出磁盘空间后再试。（文件“%1”）").arg(file);
}

// The child's side of the test above: each case in a folder of its own on the
// small disk, the disk filled by a ballast file beside it.
class SmallDisk : public StoreUpgradeTest {
protected:
    void SetUp() override {
        StoreUpgradeTest::SetUp();
        disk_ = qEnvironmentVariable(kSmallDiskVar);
        if (disk_.isEmpty()) GTEST_SKIP() << "runs as the child of the small disk test only";
        dir_ = QDir(disk_).filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(dir_);
        core::settings().dataDir = dir_;
        core::applyDatabaseSettings();
    }
    void TearDown() override {
        if (!disk_.isEmpty()) {
            QFile::remove(ballast());
            QDir(dir_).removeRecursively();
        }
        StoreUpgradeTest::TearDown();
    }
    QString ballast() const { return QDir(disk_).filePath(QStringLiteral("ballast")); }
    static qint64 freeBytes(const QString& dir) {
        struct statvfs v {};
        return ::statvfs(QFile::encodeName(dir).constData(), &v) == 0 ? qint64(v.f_bavail) * qint64(v.f_frsize) : -1;
    }
    // The disk filled up to `bytes` left free (then the ballast goes again with freeDisk).
    void leaveFree(qint64 bytes) {
        freeDisk();
        const qint64 size = freeBytes(disk_) - bytes;
        ASSERT_GT(size, 0);
        const int fd = ::open(QFile::encodeName(ballast()).constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::posix_fallocate(fd, 0, size), 0);
        ::close(fd);
        EXPECT_LE(freeBytes(disk_), bytes);
    }
    void freeDisk() { QFile::remove(ballast()); }
    // An older shop store with many customers: its upgrade builds that table
    // again (a column with a default worked out per row), needing as much room
    // again as the customers take.
    QString olderShop(int customers) {
        const QString file = QDir(dir_).filePath(QStringLiteral("shop.sqlite"));
        olderStore(file, {QStringLiteral("shop")});
        Probe p(file);
        EXPECT_TRUE(p.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                          "insert into G_Customer_CustomerList (CustomerID, adr) select 100000 + i, printf('%0400d', i) from n")
                               .arg(customers)));
        return file;
    }
    static int versionOf(const QString& file) { return Probe(file, true).one(QStringLiteral("pragma user_version")).toInt(); }
    QString disk_, dir_;
};

// Room for the copy, none for the upgrade: SQLite ends its transaction half-way
// with the store grown and its old pages in the journal; the store is rolled back
// before the failure is told, and the next start with room upgrades it. Both the
// store's own journal and the WAL the program leaves them in.
TEST_F(SmallDisk, an_upgrade_out_of_room_puts_the_store_back_before_saying_so) {
    for (const char* mode : {"delete", "wal"}) {
        SCOPED_TRACE(mode);
        const QString file = olderShop(20000);
        EXPECT_TRUE(Probe(file).exec(QStringLiteral("pragma journal_mode = %1").arg(QLatin1String(mode))));
        const int version = versionOf(file);
        const QStringList before = dump(file);
        const QByteArray bytes = bytesOf(file);
        leaveFree(QFileInfo(file).size() * 5 / 4);
        try {
            core::upgradeStore(file, {QStringLiteral("shop")});
            ADD_FAILURE() << "no error";
        } catch (const ado::Error& e) {
            const QStringList copies = copiesOf(file, version);
            ASSERT_EQ(copies.size(), 1) << e.text();
            EXPECT_EQ(e.text(), QStringLiteral("数据库文件“%1”升级失败，文件未作任何改动（升级前的副本：“%2”）。\n").arg(file, copies[0]) +
                                    diskFull(file) + QStringLiteral("\ndatabase or disk is full"));
        }
        // as it was, read as bytes before any connection could roll it back
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
        EXPECT_EQ(bytesOf(file), bytes);
        EXPECT_EQ(dump(file), before);
        EXPECT_EQ(dump(copiesOf(file, version).value(0)), before);
        freeDisk();
        EXPECT_FALSE(core::upgradeStore(file, {QStringLiteral("shop")}).isEmpty());
        EXPECT_EQ(Probe(file).one(QStringLiteral("select count(*) from G_Customer_CustomerList")), QStringLiteral("20002"));
        for (const QString& f : QDir(dir_).entryList(QDir::Files)) QFile::remove(QDir(dir_).filePath(f));
    }
}

// The same failure while another program holds the store open (a read lock
// taken as SQLite takes it): the journal cannot be rolled back now, and the
// message says so, naming the journal that must stay beside the store. The
// next start, the store free again, rolls it back and upgrades.
TEST_F(SmallDisk, an_upgrade_out_of_room_that_cannot_be_rolled_back_yet_names_the_journal) {
    const QString file = olderShop(20000);
    const int version = versionOf(file);
    const QByteArray bytes = bytesOf(file);
    int release[2] = {-1, -1}, ready[2] = {-1, -1};
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = -1;
    core::setStoreCreationStep([&] {
        // the step once the failed upgrade's connection is closed, its journal left
        if (holder >= 0 || QSqlDatabase::contains(QStringLiteral("embedded_upgrade"))) return;
        holder = ::fork();
        if (holder == 0) {
            ::close(release[1]);   // the read below ends when the test closes its end
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            struct flock lock {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000000 + 2;   // SQLite's shared bytes
            lock.l_len = 510;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
            char c;
            while (::read(release[0], &c, 1) > 0) {}
            ::_exit(0);
        }
        char ok = 'n';
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
    });
    leaveFree(QFileInfo(file).size() * 5 / 4);
    try {
        core::upgradeStore(file, {QStringLiteral("shop")});
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        const QStringList copies = copiesOf(file, version);
        ASSERT_EQ(copies.size(), 1) << e.text();
        EXPECT_EQ(e.text(), QStringLiteral("数据库文件“%1”升级失败，文件已改动了一部分，暂时无法恢复原状。它旁边的日志文件“%1-journal”保存着改动前的内容，"
                                           "程序下次启动时用它恢复该文件：请勿删除或移走这个日志文件，也不要只复制数据库文件本身"
                                           "（升级前的副本：“%2”）。\n").arg(file, copies[0]) +
                                diskFull(file) + QStringLiteral("\ndatabase or disk is full"));
    }
    core::setStoreCreationStep({});
    ASSERT_GT(holder, 0);
    EXPECT_TRUE(QFileInfo(file + QStringLiteral("-journal")).size() > 0);
    EXPECT_NE(bytesOf(file), bytes);   // the half-done upgrade, as the message says
    ::close(release[1]);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {release[0], ready[0], ready[1]}) ::close(fd);
    freeDisk();
    EXPECT_FALSE(core::upgradeStore(file, {QStringLiteral("shop")}).isEmpty());
    EXPECT_EQ(Probe(file).one(QStringLiteral("select count(*) from G_Customer_CustomerList")), QStringLiteral("20002"));
}

// Room for the copy and for the upgrade in the store's WAL, none for writing it
// back into the store, which grows by the table built again: the upgrade is
// committed but the store needs its "-wal", and the message names that file. The
// next start with room writes it back.
TEST_F(SmallDisk, an_upgrade_whose_wal_cannot_be_written_back_names_the_wal) {
    const QString file = olderShop(20000);
    EXPECT_TRUE(Probe(file).exec(QStringLiteral("pragma journal_mode = wal")));
    const int version = versionOf(file);
    const qint64 size = QFileInfo(file).size();
    // what the upgrade takes, measured where there is room: its copy, its WAL (with
    // the WAL's index) and the store's growth once the WAL is written back
    qint64 copyBytes = 0, walBytes = 0, grown = 0;
    {
        QTemporaryDir room;
        const QString trial = room.filePath(QStringLiteral("shop.sqlite"));
        ASSERT_TRUE(QFile::copy(file, trial));
        core::setStoreCreationStep([&] {   // the last step: the commit, written back as it commits
            walBytes = QFileInfo(trial + QStringLiteral("-wal")).size() + QFileInfo(trial + QStringLiteral("-shm")).size();
            grown = QFileInfo(trial).size() - size;
        });
        core::upgradeStore(trial, {QStringLiteral("shop")});
        core::setStoreCreationStep({});
        copyBytes = QFileInfo(copiesOf(trial, version).value(0)).size();
    }
    ASSERT_GT(grown, size / 2);
    leaveFree(copyBytes + walBytes + grown / 2);
    try {
        core::upgradeStore(file, {QStringLiteral("shop")});
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        const QStringList copies = copiesOf(file, version);
        ASSERT_EQ(copies.size(), 1) << e.text();
        EXPECT_EQ(e.text(), QStringLiteral("数据库文件“%1”已升级，但改动没能全部写回文件本身，文件已改动了一部分。它旁边的日志文件“%1-wal”保存着升级后的内容，"
                                           "程序下次启动时用它写回该文件：请勿删除或移走这个日志文件，也不要只复制数据库文件本身"
                                           "（升级前的副本：“%2”）。\n").arg(file, copies[0]) +
                                diskFull(file) + QStringLiteral("\ndatabase or disk is full"));
    }
    // upgraded as read with its WAL, which holds about the table built again
    EXPECT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), size / 2);
    EXPECT_EQ(versionOf(file), core::schemaVersion());
    EXPECT_EQ(Probe(file, true).one(QStringLiteral("select count(*) from G_Customer_CustomerList")), QStringLiteral("20002"));

    freeDisk();
    EXPECT_EQ(core::upgradeStore(file, {QStringLiteral("shop")}), QString());   // nothing left to add
    EXPECT_EQ(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
    // the store file alone now holds the upgrade
    const QString alone = QDir(dir_).filePath(QStringLiteral("alone.sqlite"));
    ASSERT_TRUE(QFile::copy(file, alone));
    EXPECT_EQ(Probe(alone).one(QStringLiteral("pragma user_version")).toInt(), core::schemaVersion());
    EXPECT_EQ(Probe(alone).one(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(Probe(alone).one(QStringLiteral("select count(*) from G_Customer_CustomerList")), QStringLiteral("20002"));
}

// No room for the copy: said so in the full disk's words, nothing left behind.
// The parts of copies killed earlier (of any version and second) go before a
// copy: on a tight disk they alone leave no room for it.
TEST_F(SmallDisk, a_copy_without_room_is_said_so_and_leftover_parts_make_room) {
    const QString file = QDir(dir_).filePath(QStringLiteral("shop.sqlite"));
    olderStore(file, {QStringLiteral("shop")});
    EXPECT_TRUE(Probe(file).exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                                                "insert into kdmoney (id, kdname) select 5000 + i, printf('%0300d', i) from n")));
    const int version = versionOf(file);
    const qint64 size = QFileInfo(file).size();
    const QByteArray bytes = bytesOf(file);
    leaveFree(size / 2);
    try {
        core::upgradeStore(file, {QStringLiteral("shop")});
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        static const QRegularExpression named(QStringLiteral("副本“([^”]+)”"));
        const QString copy = named.match(e.text()).captured(1);
        EXPECT_TRUE(copy.startsWith(file + QStringLiteral(".v%1-").arg(version))) << e.text();
        EXPECT_EQ(e.text(), QStringLiteral("数据库文件“%1”需要升级，但无法先保存副本“%2”，文件未作任何改动。\n").arg(file, copy) +
                                diskFull(copy) + QStringLiteral("\ndatabase or disk is full"));
    }
    EXPECT_TRUE(copiesOf(file, version).isEmpty());
    EXPECT_EQ(bytesOf(file), bytes);

    // a killed copy's part and journal (a second long gone), and one of another version
    freeDisk();
    const QStringList leftovers{file + QStringLiteral(".v%1-20200101-000000.part").arg(version),
                                file + QStringLiteral(".v%1-20200101-000000.part-journal").arg(version),
                                file + QStringLiteral(".v1-20200101-000000.part")};
    for (const QString& f : leftovers) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(0));
        EXPECT_EQ(out.write(QByteArray(size * 2 / 5, 'x')), size * 2 / 5);
    }
    leaveFree(size / 2);
    const QString line = core::upgradeStore(file, {QStringLiteral("shop")});
    const QStringList copies = copiesOf(file, version);
    ASSERT_EQ(copies.size(), 1) << line;
    EXPECT_TRUE(line.contains(copies[0])) << line;
    EXPECT_FALSE(copies[0].endsWith(QStringLiteral(".part")));
    for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(f)) << f;
}

// A first start on a full disk makes no store and says why. A store the program
// left in WAL mode needs room for its index file to be read at all: a later start,
// and an opening at sign-in, on a full disk say so too.
TEST_F(SmallDisk, a_start_on_a_full_disk_says_the_disk_is_full) {
    const QString first = fileOf(core::storeRoles().value(0).first);
    leaveFree(0);
    try {
        core::createEmbeddedDatabases(true);
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("无法建立数据库文件“%1”。\n").arg(first) + diskFull(first) + QStringLiteral("\ndatabase or disk is full"));
    }
    EXPECT_TRUE(QDir(dir_).entryList(QDir::Files).isEmpty());
    freeDisk();
    for (const auto& [store, roles] : core::storeRoles()) {
        const QString file = fileOf(store);
        core::createStore(file, roles, false);
        Probe(file).exec(QStringLiteral("pragma journal_mode = wal"));   // as the program leaves them
    }
    leaveFree(0);
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), diskFull(first) + QStringLiteral("\ndisk I/O error"));
        EXPECT_TRUE(ado::storeUnavailable(e));
    }
    try {
        ado::Connection c;
        c.Open(QStringLiteral("Driver={SQLite3};Database=") + first);
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), diskFull(first) + QStringLiteral("\ndisk I/O error"));
    }
}

// A store another program holds at start: said in the words of a store in use,
// with the database's own, and no statement.
TEST_F(StoreUpgradeTest, a_store_in_use_at_start_is_said_so) {
    const QString file = fileOf(ado::storeName(core::settings().exchangeDatabase));
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; select count(*) from sqlite_master;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    try {
        core::prepareEmbeddedDatabases();
        ADD_FAILURE() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("数据库正被其他程序使用，请稍后再试。（文件“%1”）\ndatabase is locked").arg(QFileInfo(file).absoluteFilePath()));
        EXPECT_TRUE(ado::storeUnavailable(e));
    }
    sqlite3_close(locker);
    EXPECT_TRUE(core::prepareEmbeddedDatabases().isEmpty());
}

} // namespace
