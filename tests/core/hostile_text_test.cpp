// Typed texts reach the stores as bound values: stored as typed, found by what
// they hold, and a text that cannot be stored (a NUL, a lone surrogate) or a
// search text too long for a pattern is refused with a message.
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "orders/records/cpcx.h"
#include "platform/ado/datagrid.h"
#include "pricing/tool1.h"
#include "sync_tools/xxjs.h"
#include "support/suite_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString S = QStringLiteral("server");
// The refusal for text without a storable form; saving and searching both show this same wording,
// so the tests compare it whole.
const QString kUnstorable = QStringLiteral("文字中含有无法保存的字符（空字符或不成对的代理字符），请删除后再试。");

class HostileText : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // The windows and statements below work on the session's connections, so these must be
        // open before a test body runs.
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
    }
};

// SQLite's LIKE folds ASCII letters only.
QString foldAscii(QString s) {
    // Mirrors LIKE for the expected results: 'B' (66) becomes 'b' (98), while Chinese characters
    // and emoji pass unchanged. QString's own toLower would fold letters beyond ASCII, which LIKE
    // keeps apart.
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
}

TEST_F(HostileText, bound_texts_are_stored_as_typed_and_found_by_what_they_hold) {
    // pieces that a pasted literal or a LIKE pattern would read as syntax
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("%"),
                                QStringLiteral("_"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("\\"), QStringLiteral("?"),
                                QStringLiteral(";"), QStringLiteral("--"), QStringLiteral(" "), QStringLiteral("中"), QStringLiteral("😀"),
                                QStringLiteral("\"")};
    // A fixed seed gives the same texts and needles on each run, so a failure can be repeated. All
    // draws share this generator, and adding one shifts those after it.
    QRandomGenerator rng(59);
    auto randomText = [&](int maxLen) {
        QString t;
        // The upper bound is exclusive, hence the + 1: randomText(8) joins 1 to 8 pieces and is
        // never empty. The length in UTF-16 units can be larger, as the emoji and the doubled
        // marks take two each.
        const int n = rng.bounded(1, maxLen + 1);
        for (int i = 0; i < n; ++i) t += pieces[rng.bounded(int(pieces.size()))];
        return t;
    };
    QStringList stored;
    for (int i = 0; i < 150; ++i) {
        stored << randomText(8);
        // The value 777 in ok marks this test's rows, so the later selects and counts see no
        // others.
        ado::execute(core::session().ServerConn,
                     QStringLiteral("insert into Performance (ok, userid, pname) values (777, 'u1', ") + sql::value(stored.last()) + QStringLiteral(")"));
    }
    // Ordering by id returns the rows in the order of insertion, which lets row i be compared with
    // stored[i].
    const ado::Rows back = core::session().ServerConn.Select(QStringLiteral("select pname from Performance where ok=777 order by id"));
    // Stops the test on a wrong count, since the loop below indexes the rows by the size of
    // stored.
    ASSERT_EQ(back.rows.size(), size_t(stored.size()));
    for (int i = 0; i < stored.size(); ++i) EXPECT_EQ(back.rows[i].at(0).toString().toUtf8(), stored[i].toUtf8()) << i;

    for (int k = 0; k < 120; ++k) {
        // half the needles are pieces of stored texts, so most find something
        QString needle = randomText(3);
        if (k % 2 == 0) {
            const QString& from = stored[rng.bounded(int(stored.size()))];
            // The start may fall on either half of an emoji, as positions count UTF-16 units.
            const int at = rng.bounded(int(from.size()));
            // Takes 1 to 3 units, fewer at the end of the text; at lies inside the text, so at
            // least one unit is there and back() is valid.
            needle = from.mid(at, rng.bounded(1, 4));
            // A cut after the first half of an emoji leaves a lone high surrogate, which binding
            // refuses. For "a😀" cut to two units, the chop leaves "a".
            if (needle.back().isHighSurrogate()) needle.chop(1);
            // Nothing is left when the needle was that half alone, and a needle that begins on a
            // low surrogate cannot be bound either. Both are skipped, so somewhat fewer than 120
            // needles are searched.
            if (needle.isEmpty() || needle.front().isLowSurrogate()) continue;
        }
        SCOPED_TRACE(needle.toStdString());
        QSet<int> expected;
        // The expected set comes from a plain substring test, so %, _ and the backslash count as
        // ordinary characters.
        for (int i = 0; i < stored.size(); ++i)
            if (foldAscii(stored[i]).contains(foldAscii(needle))) expected.insert(i);

        // The needle travels with the statement as a bound value; the pieces around it are fixed
        // SQL.
        const ado::Bound q = QStringLiteral("select pname from Performance where ok=777 and pname like ") + sql::contains(needle) +
                             QStringLiteral(" order by id");
        QSet<int> found;
        const ado::Rows rows = ado::select(core::session().ServerConn, q);
        for (const QVariantList& r : rows.rows) found.insert(int(stored.indexOf(r.at(0).toString())));
        // a text stored twice is found once by indexOf: compare the texts' sets
        auto texts = [&](const QSet<int>& s) {
            QSet<QString> out;
            for (int i : s) out.insert(stored[i]);
            return out;
        };
        // Compares which texts were found; the number of rows is checked apart below. If "a" is
        // stored twice, both rows map to its first index, so the sets alone would miss a lost
        // duplicate.
        EXPECT_EQ(texts(found), texts(expected));
        int withDuplicates = 0;
        for (const QString& t : stored)
            if (foldAscii(t).contains(foldAscii(needle))) ++withDuplicates;
        // Counts repeated texts once per row, so a search that dropped or doubled a row fails
        // here.
        EXPECT_EQ(int(rows.rows.size()), withDuplicates);
        // the pasted pattern of the statements not yet moved finds the same rows
        EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=777 and pname like ") + sql::likeContains(needle)),
                  withDuplicates);
    }
    // below the typed-text helpers, binding itself refuses what has no UTF-8 form
    const QString lone = QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("'y");
    try {
        // Uses the connection directly with its own marker 778, so the count below tells whether
        // this insert left a row.
        core::session().ServerConn.Execute(QStringLiteral("insert into Performance (ok, userid, pname) values (778, 'u1', ?)"), {lone});
        // Reached when Execute returns without throwing.
        ADD_FAILURE() << "a lone surrogate was bound";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.text(), kUnstorable);
    }
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=778")), 0);
}

TEST_F(HostileText, hostile_texts_through_the_save_and_search_windows) {
    QString highThenQuote = QStringLiteral("a");
    // A high surrogate needs a low one after it; the quote that follows is none, so the text has
    // no UTF-8 form.
    highThenQuote += QChar(0xD800);
    highThenQuote += QStringLiteral("'b");
    QString lowAlone = QString(QChar(0xDC00)) + QStringLiteral("x");
    QString withNul = QStringLiteral("a");
    // The text is three characters long with the NUL in the middle; code that stopped at the NUL
    // would store just "a".
    withNul += QChar(0);
    withNul += QStringLiteral("b");
    // Saving and searching have separate refusals because their limits differ: a text of 100,000
    // characters is stored whole but is too long to search for.
    struct Case {
        const char* what;
        QString text;
        QString saveRefusal;     // empty: stored as typed
        QString searchRefusal;   // empty: found
    };
    // The message states the length of the typed text and the limit, so both numbers must match
    // the case below.
    const QString tooLong = QStringLiteral("查找的文字太长（100000 个字），最多 4000 个字，请缩短后再查。");
    const std::vector<Case> cases = {
        {"quotes", QStringLiteral("O'Neil \"x\" ''; drop table Performance; --"), {}, {}},
        {"percent", QStringLiteral("50%off"), {}, {}},
        {"underscore", QStringLiteral("a_b"), {}, {}},
        {"bracket", QStringLiteral("[ab]c"), {}, {}},
        {"backslash", QStringLiteral("C:\\d\\"), {}, {}},
        {"surrogate pair", QStringLiteral("x😀'"), {}, {}},
        {"lone high surrogate before a quote", highThenQuote, kUnstorable, kUnstorable},
        {"lone low surrogate", lowAlone, kUnstorable, kUnstorable},
        {"NUL", withNul, kUnstorable, kUnstorable},
        {"100,000 characters", QString(100000, QLatin1Char('x')), {}, tooLong},
    };
    // Both windows stay open for all cases, so each round sets every box it relies on anew.
    pricing::tool1& quick = ui::form<pricing::tool1>();
    sync_tools::xxjs& info = ui::form<sync_tools::xxjs>();
    info.Text3->setMaxLength(200000);   // a box keeps 32,767 characters unless told
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // Names such as n1 and c1 are unique to a case, so the counts and the search meet that
        // case's rows alone.
        const QString name = QStringLiteral("n%1").arg(n), category = QStringLiteral("c%1").arg(n);
        // tool1: the quick record's text, saved on the server
        shown.clear();
        quick.Text5->setPlainText(c.text);
        quick.Text1->setText(name);
        QTest::mouseClick(quick.Command1, Qt::LeftButton);
        // Reads back by name rather than by text, so a text stored in altered form is still found
        // and then compared.
        const ado::Rows saved = core::session().ServerConn.Select(
            QStringLiteral("select pname from Performance where ok=12358 and ptype=?"), {name});
        if (c.saveRefusal.isEmpty()) {
            EXPECT_EQ(lastMessage(), QStringLiteral("增加成功!"));
            // Must stop here on a missing row, as the next line reads rows[0].
            ASSERT_EQ(saved.rows.size(), 1u);
            EXPECT_EQ(saved.rows[0].at(0).toString().toUtf8(), c.text.toUtf8());
        } else {
            EXPECT_EQ(lastMessage(), c.saveRefusal);
            // A refusal must come before the insert: no cut or repaired text may be left behind.
            EXPECT_TRUE(saved.rows.empty());
        }

        // xxjs: saved under a category of its own, then searched for in it
        shown.clear();
        info.Text1->setPlainText(c.text);
        info.Combo1->setEditText(category);
        QTest::mouseClick(info.Command1, Qt::LeftButton);
        // The category is pasted into the statement, which works because it is only a letter and
        // digits.
        const int kept = count(S, QStringLiteral("select count(*) from Performance where ok=12353 and ptype='%1'").arg(category));
        EXPECT_EQ(kept, c.saveRefusal.isEmpty() ? 1 : 0);
        // The braces keep the macro, which expands to an if and else of its own, from pairing with
        // this if.
        if (!c.saveRefusal.isEmpty()) { EXPECT_EQ(lastMessage(), c.saveRefusal); }
        // Drops the messages of the save, so those read below come from the search.
        shown.clear();
        // Set again so that the search does not depend on what the save leaves in the box.
        info.Combo1->setEditText(category);
        info.Text3->setText(c.text);
        QTest::mouseClick(info.Command2, Qt::LeftButton);
        if (c.searchRefusal.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
            // Exactly one hit is due, since the category holds a single row. The failure text is
            // cut to 200 characters because one case fills the box with 100,000.
            EXPECT_TRUE(info.Text2->toPlainText().contains(QStringLiteral("   搜索结果为: 1条信息！！！"))) << info.Text2->toPlainText().left(200).toStdString();
        } else {
            EXPECT_EQ(lastMessage(), c.searchRefusal);
        }
    }
}

TEST_F(HostileText, the_product_lookup_finds_hostile_article_numbers_and_refuses_what_cannot_be_searched) {
    QString withNul = QStringLiteral("K");
    withNul += QChar(0);
    // K14 contains no special character and serves as a decoy: a % or _ read as a wildcard would
    // bring it into the results.
    const QStringList numbers = {QStringLiteral("K'1"), QStringLiteral("K%2"), QStringLiteral("K_3"), QStringLiteral("K[4]"), QStringLiteral("K14")};
    for (int i = 0; i < numbers.size(); ++i)
        core::session().ShopConn.Execute(QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (?, ?)"), {i + 1, numbers[i]});
    cpcx& w = ui::form<cpcx>();
    // Lets the text of 5,000 characters into the box whole, so that the search and not the box
    // refuses it.
    w.Text1->setMaxLength(100000);
    // Walks the data control by its position, which counts from 1, and moves its current record;
    // the list keeps the order of the rows.
    auto found = [&] {
        QStringList out;
        for (int r = 1; r <= w.Adodc1->count(); ++r) {
            w.Adodc1->setAbsolutePosition(r);
            out << w.Adodc1->currentText(QStringLiteral("GoodsNO"));
        }
        return out;
    };
    const struct {
        QString typed;
        QStringList found;
        QString refusal;
    } cases[] = {
        {QStringLiteral("'"), {QStringLiteral("K'1")}, {}},
        {QStringLiteral("%"), {QStringLiteral("K%2")}, {}},
        {QStringLiteral("_"), {QStringLiteral("K_3")}, {}},
        {QStringLiteral("[4"), {QStringLiteral("K[4]")}, {}},
        {QStringLiteral("1"), {QStringLiteral("K'1"), QStringLiteral("K14")}, {}},
        {withNul, {}, kUnstorable},
        {QString(5000, QLatin1Char('K')), {}, QStringLiteral("查找的文字太长（5000 个字），最多 4000 个字，请缩短后再查。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.left(10).toStdString());
        shown.clear();
        w.Text1->setText(c.typed);
        w.Command1->click();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(lastMessage(), c.refusal);
            // After a refusal only the message is checked, not the rows the grid shows.
            continue;
        }
        EXPECT_TRUE(messages().isEmpty());
        // The comparison includes order: for "1", K'1 has to stand before K14, the order in which
        // they were inserted.
        EXPECT_EQ(found(), c.found);
        w.Adodc1->Refresh();   // the kept statement runs again
        EXPECT_EQ(found(), c.found);
    }
}

// A save while another program writes the store: refused after a wait under a
// second, the store named before the database's words, nothing stored.
TEST_F(HostileText, a_save_into_a_store_in_use_elsewhere_says_so_and_names_the_store) {
    // The click below waits out this timeout, so the limit also bounds how long the window stands
    // still.
    EXPECT_LT(ado::config().busyTimeoutMs, 1000);
    // The message names the store by its absolute path, so the expected path is made absolute too.
    const QString file = QFileInfo(ado::storeFile(core::settings().serverDatabase)).absoluteFilePath();
    pricing::tool1& quick = ui::form<pricing::tool1>();
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
    // Takes the write lock at once; a plain BEGIN would wait for the first write and leave the
    // store free for the save.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    quick.Text5->setPlainText(QStringLiteral("券"));
    quick.Text1->setText(QStringLiteral("locked"));
    QTest::mouseClick(quick.Command1, Qt::LeftButton);
    // Gives the lock back before the checks, so that the count and the second save meet a free
    // store.
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    const QString last = lastMessage();
    // The plain sentence and the file form the first line; SQLite's own words follow after the
    // line break.
    EXPECT_TRUE(last.startsWith(QStringLiteral("数据库正被其他程序使用，请稍后再试。（文件“%1”）\n").arg(file))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("database is locked"))) << last.toStdString();
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=12358 and ptype='locked'")), 0);
    // free again: the same save goes through
    QTest::mouseClick(quick.Command1, Qt::LeftButton);
    // Nothing was typed again, so this also shows that the refused save left both boxes filled.
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功!"));
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=12358 and ptype='locked'")), 1);
}

// A save that finds no room in the store (the page limit stands in for a full
// disk: SQLite reports both alike) says so before the database's words.
TEST_F(HostileText, a_save_on_a_full_store_says_the_disk_is_full_and_names_the_store) {
    const QString file = QFileInfo(ado::storeFile(core::settings().serverDatabase)).absoluteFilePath();
    pricing::tool1& quick = ui::form<pricing::tool1>();
    // SQLite does not go below the present size, so 1 means no growth. The limit belongs to the
    // connection and not to the file, so it has to be set on the one the save uses.
    execNative(S, QStringLiteral("PRAGMA max_page_count=1"));   // no page beyond those it has
    // The 20,000 characters take 60,000 bytes in UTF-8, too many for the free room in the present
    // pages, so the insert must ask for new ones.
    quick.Text5->setPlainText(QString(20000, QChar(u'满')));
    quick.Text1->setText(QStringLiteral("full"));
    QTest::mouseClick(quick.Command1, Qt::LeftButton);
    // Lifts the limit as soon as the click is done, before any check, so that the connection can
    // write again.
    execNative(S, QStringLiteral("PRAGMA max_page_count=1073741823"));
    const QString last = lastMessage();
    EXPECT_TRUE(last.startsWith(QStringLiteral("磁盘已满，数据没有写入，请腾出磁盘空间后再试。（文件“%1”）\n").arg(file))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("database or disk is full"))) << last.toStdString();
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=12358 and ptype='full'")), 0);
}

} // namespace
