// zb2: one submission moves the entry's balance and adds its line in one
// transaction; the done marks touch title8 only; bad amounts write nothing.
#include "category_fixture.h"
#include "category_ledgers/entry_windows.h"
#include "core/amount.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using category_ledgers::zb2;

namespace {

// Every test starts with one open entry that has no money3, selected in the session before the
// window is first asked for, so a submission through the window lands on that entry.
class EntryMovementsTest : public CategoryTest {
protected:
    int entry = 0;
    // Not owned here: the base TearDown unloads all forms, so the pointer must not be deleted or
    // used after that.
    zb2* w = nullptr;
    void SetUp() override {
        CategoryTest::SetUp();
        entry = row({{"ptype", "'cloud_tavorinq_com-rw'"}, {"id_key", "'t'"}, {"title8", "'未完成'"}});
        core::session().SelectedRecordId = QString::number(entry);
        w = &ui::form<zb2>();
    }
    // The kind goes in as typed text, so a test can pass spaces around it or a kind picked from no
    // list. When click() returns, the submission is over and both message and store can be
    // checked.
    void submit(const QString& kind, const QString& amount, const QString& name = QStringLiteral("n")) {
        w->Combo1->setEditText(kind);
        w->Text2->setText(name);
        w->Text1->setText(amount);
        w->Command1->click();
    }
    // Null counts as 0, and so does text that is no number, because value_or replaces the missing
    // result. toPlain drops trailing zeros, so 100 and 100.0000 compare equal.
    QString amount(const QVariant& v) { return core::Amount::fromDb(v).value_or(core::Amount()).toPlain(); }
    QString balance() { return amount(value("cloud", QStringLiteral("select money3 from Performance where id=%1").arg(entry))); }
    // money, money1, money3 and title2 of the lines, oldest first
    QStringList lines() {
        QStringList out;
        // Each line becomes "balance after it/income/expense|title2", for example 70/0/30|支出 : n
        // for an expense of 30 that left 70.
        for (const auto& r : db("cloud").Select(QStringLiteral("select money, money1, money3, title2 from Performance where ptype='list' and pid=? order by id"), {entry}).rows)
            out << amount(r[0]) + QLatin1Char('/') + amount(r[1]) + QLatin1Char('/') + amount(r[2]) + QLatin1Char('|') + r[3].toString();
        return out;
    }
};

// The cases share one entry and depend on their order: 0 + 100 = 100, 100 - 30 = 70, 70 - 0 = 70,
// 70 + 0.0001 = 70.0001. The second kind carries spaces, yet its message and title2 come out
// without them.
TEST_F(EntryMovementsTest, income_then_expense_moves_the_balance_and_adds_lines) {
    struct Case { const char* kind; const char* amount; const char* balance; const char* line; const char* message; };
    const Case cases[] = {
        {"收入", "100", "100", "100/100/0|收入 : n ", "收入ok"},
        {" 支出 ", "30", "70", "70/0/30|支出 : n ", "支出ok"},
        {"支出", "", "70", "70/0/0|支出 : n ", "支出ok"},          // empty counts 0
        {"收入", "0.0001", "70.0001", "70.0001/0.0001/0|收入 : n ", "收入ok"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        submit(QString::fromUtf8(c.kind), QString::fromUtf8(c.amount));
        expected << QString::fromUtf8(c.line);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.kind << c.amount;
        EXPECT_EQ(balance(), QString::fromUtf8(c.balance)) << c.kind << c.amount;
        EXPECT_EQ(w->Text1->text(), "");
    }
    // Compared after the last case, so a later submission that altered an earlier line would show
    // up here.
    EXPECT_EQ(lines(), expected);
    // the list shows the lines oldest first, numbered from 1, balance under 余额
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(column(w->ListView1, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(w->ListView1, 5), (QStringList{"100", "70", "70", "70.0001"}));
    // Column 3 is the income alone, so both expense lines show 0 there.
    EXPECT_EQ(column(w->ListView1, 3), (QStringList{"100", "0", "0", "0.0001"}));
}

TEST_F(EntryMovementsTest, refused_amounts_and_done_marks_write_no_line) {
    for (const char* bad : {"abc", "12元", "1,000", "1e3"}) {
        // Without this, the message of the previous round would satisfy the check even if the
        // current amount raised none.
        shown.clear();
        submit(QStringLiteral("收入"), QString::fromUtf8(bad));
        EXPECT_EQ(lastMessage(), "“金额”必须填写数字！") << bad;
    }
    EXPECT_EQ(balance(), "0");
    EXPECT_TRUE(lines().isEmpty());

    // A done mark needs no amount: the empty box is accepted and afterwards holds 0, whereas a
    // booked movement leaves it empty.
    submit(QStringLiteral("完成任务"), QString());
    EXPECT_EQ(lastMessage(), "完成任务！");
    EXPECT_EQ(field(entry, "title8"), "ok");
    EXPECT_EQ(w->Text1->text(), "0");
    // The 5 must be ignored here. Booked as a movement it would change the balance and add a line,
    // which the last two checks rule out.
    submit(QStringLiteral("未完成"), QStringLiteral("5"));
    EXPECT_EQ(lastMessage(), "未完成？");
    EXPECT_EQ(field(entry, "title8"), "未完成");
    EXPECT_EQ(balance(), "0");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(EntryMovementsTest, a_failed_line_leaves_the_balance_as_it_was) {
    submit(QStringLiteral("收入"), QStringLiteral("100"));
    // The trigger stops inserts of 'list' rows but lets the update of the entry through, so an
    // unchanged balance shows that both writes stand or fall together. It is written in the
    // embedded store's own dialect, hence execNative.
    execNative("cloud", "create trigger no_lines before insert on Performance when new.ptype='list' begin select raise(abort, 'line refused'); end");
    submit(QStringLiteral("支出"), QStringLiteral("30"));
    EXPECT_TRUE(lastMessage().contains("line refused")) << lastMessage();
    EXPECT_EQ(balance(), "100");
    // The one line left is the income of 100 booked before the trigger existed.
    EXPECT_EQ(lines().size(), 1);
}

TEST_F(EntryMovementsTest, two_submissions_keep_both_amounts) {
    // a second window's submission lands between this window's read and write
    EXPECT_EQ(category_ledgers::bookMovement(entry, true, *core::Amount::parse("10"), "a")->toPlain(), "10");
    // Both direct calls change the store behind the window that SetUp opened. Its own expense must
    // start from the stored 15, giving 15 - 1.5 = 13.5; starting from the balance at load would
    // give -1.5.
    EXPECT_EQ(category_ledgers::bookMovement(entry, true, *core::Amount::parse("5"), "b")->toPlain(), "15");
    submit(QStringLiteral("支出"), QStringLiteral("1.5"));
    EXPECT_EQ(balance(), "13.5");
    // An id without a row returns no value and adds no line, so the count stays at the three
    // movements booked before.
    EXPECT_FALSE(category_ledgers::bookMovement(entry + 1000, true, *core::Amount::parse("5"), "x").has_value());
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ptype='list'"), 3);
}

// The stored balance is the decimal itself, not the embedded store's binary sum
// (0.1 + 0.2 there is 0.30000000000000004, which every later sum would carry).
TEST_F(EntryMovementsTest, the_stored_balance_equals_the_decimal) {
    // Each case starts from 0.10 again. Summed as doubles, 0.1 - 0.3 gives -0.19999999999999998
    // and 0.1 + 0.7 gives 0.7999999999999999. The kind 报销 is booked as an expense.
    const struct { const char* kind; const char* amount; double stored; const char* line; } cases[] = {
        {"收入", "0.20", 0.3, "0.3/0.2/0"},
        {"报销", "0.30", -0.2, "-0.2/0/0.3"},
        {"收入", "0.7", 0.8, "0.8/0.7/0"},
    };
    for (const auto& c : cases) {
        exec("cloud", QStringLiteral("update Performance set money3=0.10 where id=%1").arg(entry));
        submit(QString::fromUtf8(c.kind), QString::fromLatin1(c.amount));
        const QVariant stored = value("cloud", QStringLiteral("select money3 from Performance where id=%1").arg(entry));
        // The comparison is exact on purpose, as a tolerance would hide the very difference
        // tested. Seventeen digits in the failure text make that difference visible.
        EXPECT_EQ(stored.toDouble(), c.stored) << c.kind << " " << QString::number(stored.toDouble(), 'g', 17).toStdString();
        EXPECT_EQ(lines().last().section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.line)) << c.kind;
    }
}

} // namespace
