// The desk's rules without a window: day keys, category codes, batch ids, the
// key lists of the shipping entries and the bytes of the files it writes.
#include "core/helpers.h"
#include "store_orders/sales_desk/desk_rules.h"
#include "support/suite_test.h"

#include <QRandomGenerator>


using namespace sales_desk;

// Each rule is checked on literal inputs, with no store or window behind it. Month and day carry
// no leading zero, so 9 April 2024 is "2024/4/9", the same form the stored day texts such as
// '2024/3/5' use.
TEST(SalesDeskRules, day_keys_categories_and_batch_ids) {
    EXPECT_EQ(dayKey(QDate(2024, 4, 9)), QStringLiteral("2024/4/9"));
    EXPECT_EQ(dayKey(QDate(2024, 12, 31)), QStringLiteral("2024/12/31"));

    struct Cat { const char* entry; const char* code; };
    // The code is the text between the brackets, so "女装 (SC12)" gives "SC12". With no opening
    // bracket the whole text up to the closing one counts, and an empty entry gives an empty code.
    for (const Cat& c : {Cat{"女装 (SC12)", "SC12"}, Cat{"(SC1)", "SC1"}, Cat{"没有括号)", "没有括号"}, Cat{"", ""}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(categoryCode(QString::fromUtf8(c.entry)), QString::fromUtf8(c.code));
    }

    struct Batch { const char* text; const char* id; };
    // The id is what follows the last dash: "A-B-123" gives "123", not "B-123". A bare number is
    // its own id and outer blanks are dropped. "A-" must yield a present but empty id, because an
    // optional without a value equals no string.
    for (const Batch& b : {Batch{"A-B-123", "123"}, Batch{"-123", "123"}, Batch{"123", "123"}, Batch{" 广州-77 ", "77"}, Batch{"A-", ""}}) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(batchIdOf(QString::fromUtf8(b.text)), QString::fromUtf8(b.id));
    }
    // Text that has no dash and is no number is the case without a value, unlike the bare "123"
    // above.
    EXPECT_FALSE(batchIdOf(QStringLiteral("ID设定")).has_value());
}

TEST(SalesDeskRules, key_lists_take_whole_entries) {
    struct Case { const char* list; const char* key; const char* removed; bool contains; };
    // Removing a key must take exactly one comma with it, wherever the key stands: "11,22,33"
    // without "22" is "11,33", with no doubled, leading or trailing comma left. An absent key
    // leaves the list as it was.
    const Case cases[] = {
        {"11", "11", "", true},            // only key
        {"11,22,33", "11", "22,33", true}, // first
        {"11,22,33", "22", "11,33", true}, // middle
        {"11,22,33", "33", "11,22", true}, // last
        {"11,22", "44", "11,22", false},   // absent
        {"123,45", "12", "123,45", false}, // a prefix of another key is not it
        {"9123,45", "123", "9123,45", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " - " + c.key);
        EXPECT_EQ(keys::removed(QString::fromUtf8(c.list), QString::fromUtf8(c.key)), QString::fromUtf8(c.removed));
        EXPECT_EQ(keys::contains(QString::fromUtf8(c.list), QString::fromUtf8(c.key)), c.contains);
    }
    // A null list counts as empty, so the first key gets no comma before it.
    EXPECT_EQ(keys::appended(QString(), QStringLiteral("7")), QStringLiteral("7"));
    // "12" is appended although the characters already occur inside "123", since a key is compared
    // as a whole entry.
    EXPECT_EQ(keys::appended(QStringLiteral("123"), QStringLiteral("12")), QStringLiteral("123,12"));
}

TEST(SalesDeskRules, profit_and_pay_sheet_files_are_gbk_lines_with_crlf) {
    const QList<ProfitRow> rows{{QStringLiteral("T1"), 100, 80, 20}, {QStringLiteral("T2"), 50, 55, -5}};
    // The closing line counts the rows and adds up their profits: 2 rows, 20 + (-5) = 15. Each
    // row's own profit stands unquoted after the comma, while the total is quoted and has a blank
    // before a positive number.
    const QByteArray bytes = profitFile(rows, QStringLiteral("小王"));
    EXPECT_EQ(bytes, core::AnsiBytes(QStringLiteral("\"订单：T1实收：\",\"100 进价 80    利润：\",20\r\n"
                                                    "\"订单：T2实收：\",\"50 进价 55    利润：\",-5\r\n"
                                                    "\"小王共单：\",\" 2单    总利润：\",\" 15\"\r\n")));
    // an empty list and a negative total keep the sign in the blank's place
    EXPECT_EQ(profitFile({}, QString()), core::AnsiBytes(QStringLiteral("\"共单：\",\" 0单    总利润：\",\" 0\"\r\n")));
    // Null amounts are written as nothing, but the blanks around them stay, so the fixed wording
    // of the line does not shift.
    EXPECT_EQ(profitFile({{QStringLiteral("T3"), QVariant(), QVariant(), -2.5}}, QString()),
              core::AnsiBytes(QStringLiteral("\"订单：T3实收：\",\" 进价     利润：\",-2.5\r\n\"共单：\",\" 1单    总利润：\",\"-2.5\"\r\n")));

    // The row without an amount still gets its line, with nothing after the label. It counts as an
    // order but adds nothing to the pieces, hence 2 orders and a total of 3.
    const QList<PayRow> pay{{QStringLiteral("T1"), core::Amount::fromInt(3)}, {QStringLiteral("T2"), std::nullopt}};
    EXPECT_EQ(paySheetFile(pay, QStringLiteral("小王")),
              core::AnsiBytes(QStringLiteral("\"T1    件数： 3\"\r\n\"T2    件数：\"\r\n\"小王共接单：\",\" 2单    件数：\",\" 3\"\r\n")));

    // A returned value is the refusal message, so having one means the name is rejected. Both
    // slash directions and ".." are refused because they could lead out of the target folder.
    for (const char* bad : {"", "../x", "a/b", "a\\b", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(paySheetNameRefusal(QString::fromUtf8(bad)).has_value());
    }
    EXPECT_EQ(paySheetNameRefusal(QString()).value(), QStringLiteral("信息不能为空"));
    // A single dot inside a name is allowed; only the double dot is refused.
    EXPECT_FALSE(paySheetNameRefusal(QStringLiteral("小王.一月")).has_value());
}

TEST(SalesDeskRules, page_addresses_encode_values_from_gbk) {
    // Each Chinese character becomes its two GBK bytes in percent form, and the "&" inside the
    // account set becomes %26 so that it cannot end the parameter. The flag true is written as
    // isadd=1.
    EXPECT_EQ(checkedPageUrl(QStringLiteral("http://s"), QStringLiteral("账&套"), QStringLiteral("P"), true, QStringLiteral("123")),
              QStringLiteral("http://s/Purchase/soft_html.asp?zhangtao=%D5%CB%26%CC%D7&xiangmu=P&fktype=%C9%FA%B3%C9%CD%F8%D2%B3&isadd=1&id_key=123"));
    // Left unencoded, "x&l=1" would end dd early and add a second l parameter ahead of the real
    // one.
    EXPECT_EQ(criteriaPageUrl(QStringLiteral("http://s"), QStringLiteral("A"), QStringLiteral("P"), false, QStringLiteral("2024-04-09"),
                              QStringLiteral("2024-04-10"), QStringLiteral("SC12"), QStringLiteral("x&l=1"), QStringLiteral("带图")),
              QStringLiteral("http://s/Sales/make_html.asp?corvaneuser=A&xiangmu=P&isadd=0&d1=2024-04-09&d2=2024-04-10&lb=SC12&dd=x%26l%3D1&l=%B4%F8%CD%BC"));
}

namespace {

// Runs the generated SQL conditions on a real table with a single text column, because the way
// quotes, wildcards and escapes are read is decided by the database and cannot be seen from the
// condition's text.
class SalesDeskPatterns : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        execNative(QStringLiteral("server"), QStringLiteral("create table probe (SC text)"));
    }
    // Whether the stored text `v` passes the condition, run on the server store.
    bool passes(const QString& v, const QString& condition, const QVariantList& params) {
        ado::Connection& c = db(QStringLiteral("server"));
        // The table holds just the one row under test, so the count below is 0 or 1 and reads as a
        // yes or no.
        c.Execute(QStringLiteral("delete from probe"));
        // The value is bound, not pasted in, so quotes in it reach the column unchanged.
        c.Execute(QStringLiteral("insert into probe (SC) values (?)"), {v});
        return c.Scalar(QStringLiteral("select count(*) from probe where ") + condition, params).toInt() == 1;
    }
};

// Pieces of typed codes and keys: quotes, wildcards, the escape character and
// marks a statement could misread all stand for themselves.
QString hostilePiece(QRandomGenerator& g) {
    // Neither the comma nor the dash is in the alphabet, so entries joined with either can be told
    // apart again. "%1" is there because text holding it would be altered by a later QString::arg,
    // and "?" because it could pass for a placeholder.
    static const QStringList alphabet{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"),
                                      QStringLiteral("\\"), QStringLiteral("["), QStringLiteral("?"), QStringLiteral("%1"), QStringLiteral("中")};
    QString s;
    const int n = 1 + g.bounded(3);
    // One to three picks, so a piece is never empty.
    for (int i = 0; i < n; ++i) s += alphabet[g.bounded(alphabet.size())];
    return s;
}

TEST_F(SalesDeskPatterns, key_and_category_conditions_find_whole_entries_whatever_they_hold) {
    // The fixed seed repeats the same 300 rounds on every run, so a failing round can be
    // reproduced.
    QRandomGenerator g(62);
    for (int round = 0; round < 300; ++round) {
        QStringList entries;
        const int n = 1 + g.bounded(4);
        for (int i = 0; i < n; ++i) entries << hostilePiece(g);
        // About half the rounds take a key from the list; otherwise matches would be rare and the
        // positive answer hardly tested.
        const QString key = g.bounded(2) ? entries[g.bounded(entries.size())] : hostilePiece(g);
        SCOPED_TRACE(QString(entries.join(QLatin1Char('|')) + QStringLiteral(" / ") + key).toStdString());

        const QString list = entries.join(QLatin1Char(','));
        QVariantList p;
        const QString holds = keys::containsCondition(QStringLiteral("SC"), key, p);
        // The database must give the same answer as the in-memory rule on the same list, so a
        // change to one of them needs the other changed too.
        EXPECT_EQ(passes(list, holds, p), keys::contains(list, key));

        const QString codes = entries.join(QLatin1Char('-'));
        QVariantList q;
        const QString inCategory = categoryCondition(key, q);
        // Here the entries are joined by dashes, and the expected answer is plain membership in
        // the unjoined list.
        EXPECT_EQ(passes(codes, inCategory, q), entries.contains(key));
    }
}

} // namespace
