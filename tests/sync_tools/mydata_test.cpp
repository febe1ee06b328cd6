// The column editor: trim, Null fill, one value, conversions and the statement box,
// each one transaction on the chosen database, names and numbers checked first.
#include "core/session.h"
#include "core/ui/language.h"
#include "support/suite_test.h"
#include "sync_tools/mydata.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace sync_tools;

namespace {

// Name of the connection that exec, value and count work on here; the statement box test also
// reads back through "server".
const QString C = QStringLiteral("cloud");

// Each test starts with three softworker rows whose updatetime is 'old', so a row that no longer
// says 'old' was stamped by the operation under test. Row 1 has blanks around its text, row 2 a
// Null text and a negative number, row 3 a quote in its text and a Null number.
class MydataTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().UserRole = QStringLiteral("BOSS");
        // id, a text column, a number column; updatetime stamped by the operations
        for (const char* r : {"(1, '  a b  ', 5, 'old')", "(2, NULL, -2.5, 'old')", "(3, 'x''y', NULL, 'old')"})
            exec(C, QStringLiteral("insert into softworker (pid, pname, okmoney, updatetime) values ") + QString::fromLatin1(r));
    }
    // Reads the stored value afresh, so a check sees the database and not the form. The QVariant
    // is returned unconverted because some callers must ask isNull, which a text or a number would
    // hide. The column name goes into the statement as it stands.
    QVariant at(int pid, const char* column) {
        return value(C, QStringLiteral("select %1 from softworker where pid = %2").arg(QString::fromLatin1(column)).arg(pid));
    }
    static void set(QLineEdit* e, const char* text) { e->setText(QString::fromUtf8(text)); }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(MydataTest, trim_twice_turns_null_into_a_blank_then_an_empty_text) {
    auto& w = ui::form<mydata>();
    set(w.Text1, " softworker ");
    set(w.Text2, "pname");
    set(w.Text3, "pid");
    // Row 1 loses only its outer blanks: '  a b  ' becomes 'a b'. The Null of row 2 becomes one
    // blank in this run, and the next run trims that blank to an empty text and stamps the row.
    click(w.Command1);
    EXPECT_EQ(at(1, "pname").toString(), QStringLiteral("a b"));
    EXPECT_EQ(at(2, "pname").toString(), QStringLiteral(" "));
    EXPECT_EQ(at(2, "updatetime").toString(), QStringLiteral("old"));   // the Null's blank is not stamped
    EXPECT_EQ(at(3, "pname").toString(), QStringLiteral("x'y"));
    EXPECT_NE(at(3, "updatetime").toString(), QStringLiteral("old"));
    click(w.Command1);
    EXPECT_EQ(at(2, "pname").toString(), QString());
    EXPECT_NE(at(2, "updatetime").toString(), QStringLiteral("old"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    EXPECT_EQ(w.ProgressBar1->value(), 6);
}

TEST_F(MydataTest, null_fill_and_one_value_check_their_number_values) {
    auto& w = ui::form<mydata>();
    set(w.Text10, "softworker");
    set(w.Text11, "okmoney");
    set(w.Text12, "12abc");
    w.myl->setCurrentText(QStringLiteral("数据值"));
    // "12abc" starts with digits, so it is refused only if the whole text has to be a number. The
    // Null in row 3 must survive the refusal.
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("“值”必须填写数字！"));
    EXPECT_TRUE(at(3, "okmoney").isNull());
    set(w.Text12, " 7 ");
    click(w.Command4);
    // Only the Null row takes the 7, with the blanks around it ignored; row 1 keeps its 5 and its
    // old stamp.
    EXPECT_EQ(at(3, "okmoney").toDouble(), 7.0);
    EXPECT_EQ(at(1, "okmoney").toDouble(), 5.0);
    EXPECT_EQ(at(1, "updatetime").toString(), QStringLiteral("old"));
    // one value for every row, a text with a quote as typed
    set(w.Text5, "softworker");
    set(w.Text6, "pname");
    set(w.Text4, " it's ");
    click(w.Command2);
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from softworker where pname = 'it''s'")), 3);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
}

TEST_F(MydataTest, copy_modes) {
    // Gives row 3 a number in place of its Null, so that every row holds one when the number modes
    // read okmoney.
    exec(C, QStringLiteral("update softworker set okmoney = 0 where pid = 3"));
    const struct {
        const char* mode;
        const char* target;
        const char* source;
        int pid;
        const char* expected;   // nullptr: Null
    } cases[] = {{"数值->字符", "title", "okmoney", 2, "-2.5"}, {"数值->字符", "title", "okmoney", 1, "5"},
                 {"字符->字符", "bz", "pname", 1, "a b"},      {"字符->字符", "bz", "pname", 2, ""},
                 {"数值->数值", "orders", "okmoney", 2, "-2.5"}, {"别的", "tel", "pname", 1, nullptr}};
    auto& w = ui::form<mydata>();
    set(w.Text7, "softworker");
    // The cases run one after another on the same rows. That works because okmoney and pname are
    // only sources here and never a target. The last case expects tel to stay Null, as SetUp left
    // it.
    for (const auto& c : cases) {
        set(w.Text8, c.target);
        set(w.Text9, c.source);
        w.l2->setCurrentText(QString::fromUtf8(c.mode));
        click(w.Command3);
        const QVariant v = at(c.pid, c.target);
        if (c.expected) EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.mode << " " << c.target;
        else EXPECT_TRUE(v.isNull()) << c.mode;
    }
    // a text that is no number stops the conversion and changes nothing
    exec(C, QStringLiteral("update softworker set orders = NULL"));
    set(w.Text8, "orders");
    set(w.Text9, "pname");
    w.l2->setCurrentText(QStringLiteral("数值->数值"));
    click(w.Command3);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("不是数字"))) << lastMessage();
    // The numeric case above had filled orders, so the column was emptied before this click. Any
    // row converted before the bad text was met would show up in this count.
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from softworker where orders is not null")), 0);
}

TEST_F(MydataTest, unknown_names_are_refused_before_anything_runs) {
    auto& w = ui::form<mydata>();
    set(w.Text1, "softworker");
    set(w.Text2, "pname; drop table softworker");
    set(w.Text3, "pid");
    // The table exists, so the complaint is about the column, and the message quotes the whole
    // typed text as one name, semicolon included.
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("字段“pname; drop table softworker”在表“softworker”中不存在！"));
    set(w.Text1, "nosuchtable");
    set(w.Text2, "pname");
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("表“nosuchtable”在所选数据库中不存在！"));
    // All three rows still being there with their old stamp shows that neither click changed the
    // table.
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from softworker where updatetime = 'old'")), 3);
}

TEST_F(MydataTest, statement_box_and_database_choice) {
    auto& w = ui::form<mydata>();
    click(w.Command5);
    EXPECT_EQ(lastMessage(), QStringLiteral("内容不能为空"));
    w.mssql2->setCurrentText(QStringLiteral("MSSQL"));
    // Qt sends textActivated only when a user picks an entry, not for setCurrentText, so the
    // signal is sent by hand to make the form take the choice.
    emit w.mssql2->textActivated(QStringLiteral("MSSQL"));
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功!!!"));
    EXPECT_EQ(w.netconnstr, QStringLiteral("2"));
    set(w.Text13, " update softworker set bz = 'boxed' where pid = 1 ");
    click(w.Command5);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!"));
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select bz from softworker where pid = 1")).toString(), QStringLiteral("boxed"));
    core::session().UserRole = QStringLiteral("店员");
    set(w.Text13, "update softworker set bz = 'again'");
    click(w.Command5);
    // The statement has no where clause, so had it run for this role, rows would now say 'again'.
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from softworker where bz = 'again'")), 0);
}

// A statement the database refuses: its words after the sentence saying what
// failed, with Qt's translations loaded as the program loads them.
TEST_F(MydataTest, a_statement_the_database_refuses_is_told_after_the_sentence) {
    // The expected message ends in Qt's translated words; without the translations the comparison
    // at the end could not hold, so the test stops here.
    ASSERT_TRUE(ui::useChinese()) << "qt6-translations-l10n is missing";
    auto& w = ui::form<mydata>();
    set(w.Text13, "select * from nosuchtable");
    shown.clear();
    click(w.Command5);
    // After the line break comes the database's own text, then Qt's driver text in Chinese, joined
    // by a blank as QSqlError::text does.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("操作没有完成，数据库报告了错误：\nno such table: nosuchtable 无法执行语句")});
}

} // namespace
