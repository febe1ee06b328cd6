/*
 * Checks the translation from T-SQL to SQLite in two ways. The first two tests compare text only
 * and need no database: one statement at a time through translateOne(), then a batch through
 * translate(). The last one runs translated expressions on an in-memory SQLite connection, so the
 * rewriting and the functions it relies on are tested together. That test must register the
 * functions on the open connection before its first query.
 */
#include "platform/ado/tsql.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A statement and the text it must turn into. An entry whose two sides are equal states that the
// translator leaves that form alone, such as a + b, where neither side is known to be text.
struct Case {
    const char* tsql;
    const char* sqlite;
};

// Every form the translator rewrites, and forms it must leave alone.
const Case kCases[] = {
    {"select top 5 * from t order by id desc", "select * from t order by id desc limit 5"},
    {"select top (3) a from t", "select a from t limit 3"},
    {"select distinct top 2 a from t", "select distinct a from t limit 2"},
    {"select top 100 percent a from t", "select a from t"},
    {"select * from t where id in (select top 1 id from u order by id)",
     "select * from t where id in (select id from u order by id limit 1)"},
    {"select isnull(a,'') from t", "select ifnull(a,'') from t"},
    {"select len(a) from t", "select tsql_len(a) from t"},
    {"select left(a,2), right(a,3), substring(a,1,2) from t", "select tsql_left(a,2), tsql_right(a,3), substr(a,1,2) from t"},
    {"select * from t where datediff(day,addtime,getdate())=0", "select * from t where datediff('day',addtime,getdate())=0"},
    {"select dateadd(mm, 1, d), datepart(hh, d) from t", "select dateadd('mm', 1, d), datepart('hh', d) from t"},
    {"select convert(varchar(10), d, 120) from t", "select tsql_convert('varchar', d, 120) from t"},
    {"select cast(d as datetime) from t", "select tsql_datetime(d) from t"},
    {"select cast(n as int) from t", "select cast(n as int) from t"},
    {"select N'中文' from t", "select '中文' from t"},
    {"select a + 'x' + b from t", "select a || 'x' || b from t"},
    {"select a + b from t", "select a + b from t"},
    {"select a + 1 from t", "select a + 1 from t"},
    {"select 'It''s' + a from t", "select 'It''s' || a from t"},
    {"select ltrim(a) + rtrim(b) from t", "select ltrim(a) || rtrim(b) from t"},
    {"update t set a=isnull(a,'')+convert(nvarchar(max), ?)", "update t set a=ifnull(a,'')||tsql_convert('nvarchar', ?)"},
    {"select * from t with (nolock) where a=1", "select * from t   where a=1"},
    {"delete t where a=1", "delete from t where a=1"},
    {"insert t (a) values (1)", "insert into t (a) values (1)"},
    {"select @@identity", "select last_insert_rowid()"},
    {"select [name] from [t]", "select [name] from [t]"},
    {"select * from t where a='top 5 isnull(x)'", "select * from t where a='top 5 isnull(x)'"},
};

TEST(tsql, rewrites_every_form_it_knows) {
    // Both sides pass through simplified(), which trims the ends and makes one blank of each run
    // of whitespace. So the expected text need not match the blanks left by a removed part, as in
    // the nolock entry. Runs of blanks inside a quoted text are levelled too, so this comparison
    // can't show a difference there.
    for (const Case& c : kCases)
        EXPECT_EQ(ado::tsql::translateOne(QString::fromUtf8(c.tsql)).simplified().toStdString(),
                  QString::fromUtf8(c.sqlite).simplified().toStdString())
            << c.tsql;
}

TEST(tsql, batches_split_on_semicolons_outside_quotes) {
    // The semicolon in 'x;y' belongs to the text and must not split. The one at the end must not
    // add an empty third part, hence exactly two.
    QStringList parts = ado::tsql::translate(QStringLiteral("update t set a='x;y'; delete t where a=1;"));
    ASSERT_EQ(parts.size(), 2);
    // The parts come back translated, not just split: "delete t" has gained its "from".
    EXPECT_EQ(parts[1].simplified(), QStringLiteral("delete from t where a=1"));
}

// The registered functions compute what SQL Server computes.
TEST(tsql, registered_functions_match_sql_server) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fn"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    // The driver's handle is a QVariant holding a sqlite3*, so constData() points at that pointer,
    // and the cast is to a pointer to a pointer. The handle exists only once the database is open,
    // and SQLite keeps functions per connection.
    ado::tsql::registerFunctions(*static_cast<sqlite3* const*>(db.driver()->handle().constData()));
    // Date differences count the boundaries crossed, not the time elapsed: 23:59 to 00:01 is two
    // minutes but one day. Adding a month to 31 January stops at 28 February. A charindex start of
    // 4 still counts the result from the beginning of the text, giving 6.
    struct { const char* expr; const char* want; } cases[] = {
        {"datediff(day,'2026-12-31 23:59:00','2027-01-01 00:01:00')", "1"},
        {"datediff(month,'2026-01-31','2026-02-01')", "1"},
        {"datediff(year,'2026-12-31','2027-01-01')", "1"},
        {"datediff(hour,'2026-12-16 10:59:59','2026-12-16 11:00:00')", "1"},
        {"datediff(day,'2026/3/5','2026-03-06')", "1"},
        {"dateadd(day,1,'2026-12-31')", "2027-01-01 00:00:00"},
        {"dateadd(month,1,'2026-01-31 08:00:00')", "2026-02-28 08:00:00"},
        {"year('2026-12-16 10:00:00')", "2026"},
        {"month('2026-12-16')", "12"},
        {"len('ab  ')", "2"},
        {"left('中文字',2)", "中文"},
        {"right('abcdef',2)", "ef"},
        {"charindex('c','abcabc')", "3"},
        {"charindex('c','abcabc',4)", "6"},
        {"convert(varchar(10),'2026-12-16 10:11:12',23)", "2026-12-16"},
        {"convert(int,'42')", "42"},
        {"isnumeric('1.5')", "1"},
        {"isnumeric('x')", "0"},
        {"isnull(null,'d')", "d"},
        {"'a' + 'b'", "ab"},
    };
    for (const auto& c : cases) {
        QSqlQuery q(db);
        // The expression is written in T-SQL and translated first, so left() reaches SQLite as
        // tsql_left() and 'a' + 'b' as a concatenation.
        QString sql = ado::tsql::translateOne(QStringLiteral("select ") + QString::fromUtf8(c.expr));
        ASSERT_TRUE(q.exec(sql)) << c.expr << " " << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        // Results are compared as text, so a number 1 and a text '1' both pass; the type returned
        // is not checked.
        EXPECT_EQ(q.value(0).toString().toStdString(), c.want) << c.expr;
    }
    db.close();
}

} // namespace
