/*
 * Checks small text, number, key and SQL-quoting helpers against fixed expected strings, then the
 * row helpers against live test databases. The plain tests need no connection; the record-key test
 * swaps in a fixed clock and fixed draws through a shared source and has to clear it again. The
 * fixture tests connect a session first, write through the core functions and read back with their
 * own SQL from the cloud or the server store. One of them calls a row helper before connecting, to
 * see the error of a closed connection.
 */
#include "core/helpers.h"
#include "core/rows.h"
#include "core/sql.h"
#include "support/suite_test.h"

#include <QCryptographicHash>
#include <QStringEncoder>

namespace {

TEST(helpers, md5hex_hashes_the_gbk_bytes) {
    // the digest of the GBK bytes, computed apart from the code under test
    QByteArray gbk = QStringEncoder("GBK").encode(QStringLiteral("管理员abc"));
    // Upper case is part of the contract: toHex gives lower-case digits, so the expected text is
    // raised before the comparison.
    QString want = QString::fromLatin1(QCryptographicHash::hash(gbk, QCryptographicHash::Md5).toHex()).toUpper();
    EXPECT_EQ(core::Md5Hex(QStringLiteral("管理员abc")), want);
    // ASCII has the same bytes in GBK and UTF-8, so this digest pins the format and not the
    // encoding.
    EXPECT_EQ(core::Md5Hex(QStringLiteral("admin888")), QStringLiteral("7FEF6171469E80D32C0559F88B377245"));
    EXPECT_EQ(core::Md5Hex(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // 管 has different bytes in GBK and UTF-8, so a switch of Md5Hex to UTF-8 fails here.
    EXPECT_NE(core::Md5Hex(QStringLiteral("管")),
              QString::fromLatin1(QCryptographicHash::hash(QStringLiteral("管").toUtf8(), QCryptographicHash::Md5).toHex()).toUpper());
    // The lowest byte comes first: 0x0A, 0x1B, 0x2C, 0x3D.
    EXPECT_EQ(core::WordToHex(0x3D2C1B0A), QStringLiteral("0A1B2C3D"));
}

TEST(helpers, record_key_worked_example) {
    // The draws are handed out in turn and start over at the end, so a key that takes more than
    // two stays repeatable and within the vector.
    std::vector<double> draws = {0.7055475, 0.5};
    size_t next = 0;
    core::setKeySource({[] { return QDateTime(QDate(2026, 12, 15), QTime(18, 5, 7)); },
                        [&] { return draws[next++ % draws.size()]; }});
    EXPECT_EQ(core::NewRecordKey(), QStringLiteral("20261215318574938833135"));
    // second 0: the products are 0 and 10
    core::setKeySource({[] { return QDateTime(QDate(2026, 1, 21), QTime(9, 0, 0)); }, [] { return 0.3; }});
    // The parts are joined without padding: 2026, 1, 21, then 4 for Wednesday counted from Sunday,
    // 9, 0, 0, then the products 0 and 10.
    EXPECT_EQ(core::NewRecordKey(), QStringLiteral("20261214900010"));
    // The source outlives the test, so the fixed clock is taken out before another test makes a
    // key.
    core::setKeySource({});
}

TEST(helpers, text_helpers) {
    // Holds one CR LF pair, one lone LF and one lone CR; StripLineBreaks removes the pair alone,
    // RemoveCrLf removes all three.
    QString t = QStringLiteral("a\r\nb\nc\rd");
    EXPECT_EQ(core::StripLineBreaks(t), QStringLiteral("ab\nc\rd"));
    EXPECT_EQ(core::StripLineBreaks(QStringLiteral("x\ny")), QStringLiteral("x\ny"));
    EXPECT_EQ(core::RemoveCrLf(t), QStringLiteral("abcd"));
    // RemoveCrLf changes its argument as well as returning the result.
    EXPECT_EQ(t, QStringLiteral("abcd"));
    EXPECT_DOUBLE_EQ(core::Trunc2(1.2399), 1.23);
    // Rounds down, not toward zero: -123.4 hundredths become -124.
    EXPECT_DOUBLE_EQ(core::Trunc2(-1.234), -1.24);
    EXPECT_DOUBLE_EQ(core::Trunc2(2), 2);
    EXPECT_DOUBLE_EQ(core::Trunc2(0.005), 0);
    EXPECT_EQ(core::NullToEmpty(QVariant()), QVariant(QString()));
    EXPECT_EQ(core::NullToEmpty(QVariant(0)).toInt(), 0);
    EXPECT_EQ(core::basicNumberText(0.5), QStringLiteral(".5"));
}

TEST(sql, quoting_keeps_typed_text_inert) {
    EXPECT_EQ(sql::quote(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(sql::quote(QStringLiteral("x' or '1'='1")), QStringLiteral("'x'' or ''1''=''1'"));
    // The percent sign and underscore get a backslash, the quote is doubled, and the escape clause
    // names the backslash.
    EXPECT_EQ(sql::likeContains(QStringLiteral("50%_a'")), QStringLiteral("'%50\\%\\_a''%' escape '\\'"));
    EXPECT_EQ(sql::likeContains(QStringLiteral("北京'a")), QStringLiteral("'%北京''a%'"));   // nothing to escape, no clause
    EXPECT_EQ(sql::likeContains(QStringLiteral("a\\b")), QStringLiteral("'%a\\\\b%' escape '\\'"));
    EXPECT_EQ(sql::idList(QStringLiteral("3, 7,0")).value_or(QStringLiteral("bad")), QStringLiteral("3,7,0"));
    // One part that is not a number refuses the whole list, so no half-read list reaches a
    // statement.
    EXPECT_FALSE(sql::idList(QStringLiteral("3,7) or (1=1")).has_value());
}

class RowsTest : public SuiteTest {};

TEST_F(RowsTest, helpers_add_update_and_look_up) {
    connectSession();
    // The quote in the user id travels into gdtype through AddFollowUpNote below.
    core::session().CurrentUserId = QStringLiteral("u'1");
    core::AddRowByLists(QStringLiteral("gdtable"), QStringLiteral("id_key|userid|gdtxt|gdtype|pid_key"),
                        QStringLiteral("k1|u1|note|t|p1"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from gdtable where id_key='k1' and gdtxt='note' and pid_key='p1'")), 1);
    // A filter that matches no row must pass without an error and leave k1 alone.
    core::UpdateFirstRow(QStringLiteral("gdtable where id_key='nothing'"), QStringLiteral("gdtxt"), QStringLiteral("x"));
    core::UpdateFirstRow(QStringLiteral("gdtable where id_key='k1'"), QStringLiteral("gdtxt"), QStringLiteral("changed"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select gdtxt from gdtable where id_key='k1'")).toString(), QStringLiteral("changed"));
    // No match gives a value that reads as 0, not an exception.
    EXPECT_EQ(core::LookupIdKey(QStringLiteral("gdtable"), QStringLiteral("pid_key='none'")).toInt(), 0);
    EXPECT_EQ(core::LookupIdKey(QStringLiteral("gdtable"), QStringLiteral("pid_key='p1'")).toString(), QStringLiteral("k1"));
    core::AddFollowUpNote(QStringLiteral("合并付款 成功！！！ it's"), QStringLiteral("parent"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select gdtxt from gdtable where pid_key='parent'")).toString(),
              QStringLiteral("合并付款 成功！！！ it's"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select gdtype from gdtable where pid_key='parent'")).toString(),
              QStringLiteral(":u'1"));
}

TEST_F(RowsTest, untrapped_database_errors_reach_the_caller) {
    // Must stay ahead of connectSession, as the closed connection is what raises the error.
    EXPECT_THROW(core::InsertRow(QStringLiteral("gdtable"), QStringLiteral("id_key"), QStringLiteral("'x'")), ado::Error);  // closed
    connectSession();
    EXPECT_THROW(core::InsertRow(QStringLiteral("no_such_table"), QStringLiteral("a"), QStringLiteral("1")), ado::Error);
}

} // namespace
