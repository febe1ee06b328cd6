// The phone book, its category window, and the information search.
#include "core/session.h"
#include "core/settings.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "sync_tools/lx.h"
#include "sync_tools/xxjs.h"
#include "support/suite_test.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace sync_tools;

namespace {

const QString S = QStringLiteral("server");

// The session belongs to user u1 in account set zt1. Rows given to u2 or zt2 are the strangers
// that the windows must leave out or, for categories, judge by account set alone. Tests insert
// their rows before they open a form, because the form reads its lists on opening.
class PhoneBook : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("zt1");
        s.CurrentProject = QStringLiteral("xm1");
        s.UserIdCard = QStringLiteral("card1");
    }
    // The texts are put between quotes as they are, so a quote in one would break the statement.
    // The arg call with several texts fills all places in one pass, which lets a note such as
    // "100%满意" through unharmed. The category lands in zip and the note in pcontent.
    void entry(const char* user, const char* name, const char* tel, const char* address, const char* cat, const char* note,
               const char* added) {
        exec(S, QStringLiteral("insert into softworker (id_key, userid, atype, pname, tel, adder, zip, pcontent, addtime) "
                               "values ('k', '%1', '名片簿', '%2', '%3', '%4', '%5', '%6', '%7')")
                    .arg(QString::fromUtf8(user), QString::fromUtf8(name), QString::fromUtf8(tel), QString::fromUtf8(address),
                         QString::fromUtf8(cat), QString::fromUtf8(note), QString::fromUtf8(added)));
    }
    // The owner defaults to u2 although the session is u1, so a category that still appears was
    // chosen by its account set and not by its user. A title of 无数据 keeps a category out of the
    // lists.
    void category(const char* name, const char* title, const char* set, const char* added, const char* user = "u2") {
        exec(S, QStringLiteral("insert into Performance (ptype, pname, title, userid, zhangtao, addtime) "
                               "values ('联系方式分类', '%1', '%2', '%3', '%4', '%5')")
                    .arg(QString::fromUtf8(name), QString::fromUtf8(title), QString::fromUtf8(user), QString::fromUtf8(set),
                         QString::fromUtf8(added)));
    }
    // Calls the handler directly with the button's index: 2 refreshes the list, 4 starts an
    // addition, 8 starts an edit. Saving goes through the action instead, so its connection is
    // exercised too.
    static void tool(lx& w, int index) { w.Toolbar1_ButtonClick(index); }
    static void save(lx& w) { control<QAction>(w, "Toolbar1_Button6")->trigger(); }
};

TEST_F(PhoneBook, opens_empty_without_a_message) {
    lx& w = ui::form<lx>();
    for (const char* box : {"Text1", "Text2", "Text3", "Text5"}) EXPECT_TRUE(control<QLineEdit>(w, box)->text().isEmpty()) << box;
    EXPECT_TRUE(control<QComboBox>(w, "lb")->currentText().isEmpty());
    EXPECT_EQ(control<QComboBox>(w, "lb")->count(), 0);
    EXPECT_TRUE(control<QLabel>(w, "Label4")->text().isEmpty());
    // An empty list is silent on opening, unlike a search without hits, which says 没有信息！！！.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PhoneBook, writes_the_status_line_only_inside_the_main_program) {
    QStringList lines;
    ui::setStatusSink([&](const QString& t) { lines << t; });
    core::session().RunMode = QStringLiteral("主程序");
    ui::form<lx>();
    // Unloading makes the next form call open the window anew, now under the other RunMode.
    ui::unloadAllForms();
    core::session().RunMode = QStringLiteral("独立运行");
    ui::form<lx>();
    // The sink holds a reference to the local list, so it has to go before the list does. It is
    // removed ahead of the ASSERT, which leaves the test at once when it fails.
    ui::setStatusSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("当前运行状态: "))) << lines[0].toStdString();
}

TEST_F(PhoneBook, shows_the_newest_own_entry_and_the_oldest_category_of_the_account_set) {
    entry("u1", "老王", "111", "东街", "朋友", "旧的", "2026-01-01 08:00:00");
    entry("u1", "小李", "222", "西街", "同事", "新的", "2026-02-01 08:00:00");
    entry("u2", "别人", "333", "北街", "朋友", "不是我的", "2026-03-01 08:00:00");
    category("同事", "c2", "zt1", "2026-01-02 00:00:00");
    category("朋友", "c1", "zt1", "2026-01-01 00:00:00");
    // This category and the next are dated 2025, older than the two valid ones, so either would
    // take the first place if its title or account set were not checked. The valid two are
    // inserted newest first, which shows that the order comes from addtime.
    category("隐藏", "无数据", "zt1", "2025-01-01 00:00:00");
    category("别的账套", "c3", "zt2", "2025-01-01 00:00:00");
    lx& w = ui::form<lx>();
    // Two of the three entries are u1's. The entry of u2 is the newest of all and would be shown
    // in the boxes if it were not left out.
    EXPECT_EQ(w.Adodc1->rowCount(), 2);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("小李"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("222"));
    EXPECT_EQ(w.Text3->text(), QStringLiteral("西街"));
    EXPECT_EQ(w.Text5->text(), QStringLiteral("新的"));
    EXPECT_EQ(w.Adodc1Caption->text(), QStringLiteral("小李"));
    // the category box comes after the entry: it shows the first category
    EXPECT_EQ(w.lb->currentText(), QStringLiteral("朋友"));
    QStringList items;
    for (int i = 0; i < w.lb->count(); ++i) items << w.lb->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("朋友"), QStringLiteral("同事")}));
    // the grid shows four columns under their headings
    QStringList heads;
    // The model carries more fields than the grid shows, so hidden columns are skipped before the
    // headings are compared.
    for (int c = 0; c < w.Adodc1->columnCount(); ++c)
        if (!w.DataGrid1->isColumnHidden(c)) heads << w.Adodc1->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(heads, (QStringList{QStringLiteral("姓名"), QStringLiteral("电话 qq"), QStringLiteral("地址"), QStringLiteral("类别")}));
    // clicking the other row fills the boxes from it, the category included
    w.DataGrid1->setCurrentIndex(w.Adodc1->index(1, 0));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("老王"));
    EXPECT_EQ(w.lb->currentText(), QStringLiteral("朋友"));
}

// Label4 holds the state that a save depends on: empty, "add" or "edit". A toolbar button sets it,
// a refused save leaves it alone, and a successful save empties it.
TEST_F(PhoneBook, save_refusals_then_add_then_edit) {
    lx& w = ui::form<lx>();
    w.Text1->setText(QStringLiteral("x"));
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有选择操作!!!"));
    w.Text1->setText(QStringLiteral("   "));
    save(w);
    // No operation is chosen here either, yet the name is what is complained about, so the name is
    // checked before the state.
    EXPECT_EQ(lastMessage(), QStringLiteral("姓名不能为空！"));

    tool(w, 4);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("add"));
    // The prompt is put into the category box as ordinary text, so saving has to refuse that very
    // text as a category.
    EXPECT_EQ(w.lb->currentText(), QStringLiteral("请选择类别"));
    w.Text1->setText(QStringLiteral("  O'Neil  "));
    w.Text2->setText(QStringLiteral(" 138-0000 "));
    w.Text3->setText(QStringLiteral("南街'1号"));
    w.Text5->setText(QStringLiteral("描述"));
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择类别"));
    // After the refusal the typed texts are still in the boxes; the next save needs only a
    // category to write them all.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("add"));
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from softworker")), 0);

    w.lb->setEditText(QStringLiteral(" 客户 "));
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    EXPECT_TRUE(w.Label4->text().isEmpty());
    // Name, telephone and category are stored without their outer blanks, and the quotes arrive as
    // typed. The length check shows that the addition made a key of its own.
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from softworker where userid='u1' and atype='名片簿' and pname='O''Neil' "
                                      "and tel='138-0000' and adder='南街''1号' and zip='客户' and pcontent='描述' and delf=0 "
                                      "and length(id_key)>8")),
              1);
    // written to the cloud copy, listed at once (one store on the embedded default)
    EXPECT_EQ(w.Adodc1->rowCount(), 1);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("O'Neil"));
    // The finished save has emptied the state, so pressing save again cannot add the same entry
    // twice.
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有选择操作!!!"));

    // Taken before the edit, so that the last check can tell that the row kept its key.
    const QString key = value(S, QStringLiteral("select id_key from softworker")).toString();
    tool(w, 8);
    w.lb->setEditText(QStringLiteral("请选择类别"));
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择类别"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("edit"));
    w.lb->setEditText(QStringLiteral("朋友"));
    w.Text2->setText(QStringLiteral("999"));
    save(w);
    EXPECT_EQ(lastMessage(), QStringLiteral("edit ok"));
    EXPECT_TRUE(w.Label4->text().isEmpty());
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from softworker")), 1);
    // Joins three fields to compare them at once: the new telephone 999, the new category 朋友 and
    // the unchanged key.
    EXPECT_EQ(value(S, QStringLiteral("select tel || zip || id_key from softworker")).toString(), QStringLiteral("999朋友") + key);
}

TEST_F(PhoneBook, search_finds_own_names_and_descriptions_only) {
    entry("u1", "王小明", "555", "上海", "客户", "买茶叶", "2026-01-01 08:00:00");
    entry("u1", "赵六", "666", "杭州", "客户", "100%满意", "2026-01-02 08:00:00");
    entry("u2", "王别人", "777", "上海", "客户", "买茶叶", "2026-01-03 08:00:00");
    lx& w = ui::form<lx>();
    struct Case {
        const char* text;
        int rows;
    } const cases[] = {
        {"王", 1}, {"茶叶", 1}, {"555", 0}, {"上海", 0}, {"", 2}, {"  ", 2}, {"王\r\n小", 1}, {"%", 1}, {"_", 0}, {"'", 0},
    };
    // 王 finds one row because the other belongs to u2. 555 and 上海 find none, being a telephone and
    // an address. Blanks list both own rows, and a line break inside the text is dropped, so
    // "王\r\n小" finds 王小明. % finds only 100%满意 and _ finds nothing, so both are taken literally.
    for (const Case& c : cases) {
        // Empties the recorded messages, so the check below sees this case alone: silence on a
        // hit, one message on none.
        shown.clear();
        w.cx1->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(w.cx2, Qt::LeftButton);
        EXPECT_EQ(w.Adodc1->rowCount(), c.rows) << c.text;
        EXPECT_EQ(messages(), c.rows ? QStringList() : QStringList{QStringLiteral("没有信息！！！")}) << c.text;
    }
    // a search stays the list that a save refreshes; 刷新 drops it
    w.cx1->setText(QStringLiteral("赵"));
    QTest::mouseClick(w.cx2, Qt::LeftButton);
    tool(w, 4);
    w.Text1->setText(QStringLiteral("新人"));
    w.lb->setEditText(QStringLiteral("客户"));
    save(w);
    // The new entry is stored but does not match 赵, so the list still has one row. The refresh
    // then shows all three own entries.
    EXPECT_EQ(w.Adodc1->rowCount(), 1);
    tool(w, 2);
    EXPECT_EQ(w.Adodc1->rowCount(), 3);
}

TEST_F(PhoneBook, grid_edits_ask_first) {
    entry("u1", "老王", "111", "东街", "朋友", "", "2026-01-01 08:00:00");
    lx& w = ui::form<lx>();
    // Looked up by field name, since the position in the model differs from what the visible
    // columns suggest.
    const int tel = w.Adodc1->recordset().fieldIndex(QStringLiteral("tel"));
    // The answer has to be set beforehand, because setData asks its question before it returns.
    answerNo();
    EXPECT_FALSE(w.Adodc1->setData(w.Adodc1->index(0, tel), QStringLiteral("222"), Qt::EditRole));
    EXPECT_EQ(lastMessage(), QStringLiteral("将修改该条记录，确认吗?"));
    EXPECT_EQ(shown.back().title, QStringLiteral("确认"));
    EXPECT_EQ(value(S, QStringLiteral("select tel from softworker")).toString(), QStringLiteral("111"));
    answerYes();
    EXPECT_TRUE(w.Adodc1->setData(w.Adodc1->index(0, tel), QStringLiteral("222"), Qt::EditRole));
    EXPECT_EQ(value(S, QStringLiteral("select tel from softworker")).toString(), QStringLiteral("222"));
}

TEST_F(PhoneBook, a_refused_grid_edit_shows_the_error_and_the_cell_keeps_its_value) {
    entry("u1", "老王", "111", "东街", "朋友", "", "2026-01-01 08:00:00");
    // The trigger lets the user's yes go through and makes the database itself refuse, which is a
    // different path from answering no.
    execNative(S, QStringLiteral("create trigger tel_locked before update of tel on softworker "
                                 "begin select raise(abort, '电话已锁定'); end"));
    lx& w = ui::form<lx>();
    // Watches the model's signals and indexes for the rest of the test; in Warning mode it logs a
    // breach and does not fail the test.
    QAbstractItemModelTester tester(w.Adodc1, QAbstractItemModelTester::FailureReportingMode::Warning);
    // A plain QModelIndex is good only until the model changes its rows, so it is used before the
    // refresh below and not after it.
    const QModelIndex tel = w.Adodc1->index(0, w.Adodc1->recordset().fieldIndex(QStringLiteral("tel")));
    answerYes();
    EXPECT_FALSE(w.Adodc1->setData(tel, QStringLiteral("222"), Qt::EditRole));
    // Must be an ASSERT, as the next lines read the second element.
    ASSERT_EQ(shown.size(), 2u);   // the question, then the error
    EXPECT_EQ(shown[1].kind, msg::Kind::Critical);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("电话已锁定"))) << shown[1].text;
    EXPECT_EQ(w.Adodc1->data(tel, Qt::DisplayRole).toString(), QStringLiteral("111"));
    EXPECT_EQ(value(S, QStringLiteral("select tel from softworker")).toString(), QStringLiteral("111"));
    tool(w, 2);   // the refresh reads the row as stored
    EXPECT_EQ(w.Adodc1->rowCount(), 1);
}

TEST_F(PhoneBook, categories_are_added_and_deleted_by_the_account_set) {
    category("旧类", "c", "zt1", "2026-01-01 00:00:00");
    category("隐藏", "无数据", "zt1", "2026-01-01 00:00:00");
    entry("u1", "老王", "111", "东街", "旧类", "", "2026-01-01 08:00:00");
    adder2& w = ui::form<adder2>();
    // Two categories are stored for the account set, but the one titled 无数据 is not listed.
    EXPECT_EQ(w.Adodc1->rowCount(), 1);
    w.Text1->setText(QStringLiteral("  新类  "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("add ok"));
    // The name is stored trimmed, and the title is the session's UserIdCard. The box itself keeps
    // the text as it was typed.
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ptype='联系方式分类' and pname='新类' "
                                      "and title='card1' and userid='u1' and zhangtao='zt1'")),
              1);
    EXPECT_EQ(w.Adodc1->rowCount(), 2);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("  新类  "));

    // the current (first) row goes at once; the entries keep their category text
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("del ok"));
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where pname='旧类'")), 0);
    EXPECT_EQ(value(S, QStringLiteral("select zip from softworker")).toString(), QStringLiteral("旧类"));
    // The first of these two clicks removes 新类, the last row listed; the second finds no current
    // row and says so. The category 隐藏 is never listed and so outlives all three clicks.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有删除任何数据！"));
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where pname='隐藏'")), 1);
}

// Both kinds of row live in the table Performance. Those with ok 1236 carry a category name in lj;
// those with ok 12353 carry a text in pname and its category in ptype.
class InfoSearch : public PhoneBook {
protected:
    // The number goes in by a second arg call, which scans the texts already inserted. Content may
    // hold a bare percent sign, as "100% x" does, but not one followed by a digit, which would be
    // taken for a place to fill.
    void text(const char* user, const char* cat, const char* content, int delf = 0) {
        exec(S, QStringLiteral("insert into Performance (ok, pname, ptype, userid, delf) values (12353, '%1', '%2', '%3', %4)")
                    .arg(QString::fromUtf8(content), QString::fromUtf8(cat), QString::fromUtf8(user))
                    .arg(delf));
    }
};

TEST_F(InfoSearch, categories_are_own_and_a_live_duplicate_is_refused) {
    exec(S, QStringLiteral("insert into Performance (ok, lj, userid) values (1236, '别人的', 'u2')"));
    xxjs& w = ui::form<xxjs>();
    // The category of u2 inserted above must not be offered to u1.
    EXPECT_EQ(w.Combo1->count(), 0);
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());

    w.Combo1->setEditText(QStringLiteral(" 网址 "));
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功了。"));
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=1236 and lj='网址' and userid='u1' "
                                      "and zhangtao='zt1' and xiangmu='xm1' and delf=0 and id_key<>''")),
              1);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("网址"));

    w.Combo1->setEditText(QStringLiteral("网址  "));
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    // The blanks at the end are cut before the comparison, so "网址  " counts as the same name.
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！ 已经存在  ！!"));
    EXPECT_EQ(shown.back().icon, msg::Icon::Critical);
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=1236 and userid='u1'")), 1);

    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("删除成功！！！"));
    // Deleting keeps the row and sets delf to 1. Each underscore in the pattern stands for one
    // character, so only the shape of the time is checked, such as 2026-01-01 08:00:00.
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=1236 and userid='u1' and delf=1 "
                                      "and updatetime like '____-__-__ __:__:__'")),
              1);
    EXPECT_EQ(w.Combo1->count(), 0);
    // nothing live by that name: nothing deleted, and it can be added again
    w.Combo1->setEditText(QStringLiteral("网址"));
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有删除任何数据！"));
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功了。"));
    // The flagged row stays beside the new one; only rows with delf 0 count as duplicates.
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=1236 and userid='u1' and delf=0")), 1);
}

TEST_F(InfoSearch, search_stays_inside_one_category_of_the_own_texts) {
    text("u1", "A", "apple x");
    text("u1", "A", "x banana");
    text("u1", "A", "cherry");
    text("u1", "A", "x deleted", 1);
    text("u1", "B", "x other category");
    text("u2", "A", "x not mine");
    text("u1", "A", "100% x");
    xxjs& w = ui::form<xxjs>();
    w.Combo1->setEditText(QStringLiteral("A"));
    w.Text3->setText(QStringLiteral(" x "));
    QTest::keyClick(w.Text3, Qt::Key_Return);
    const QString out = w.Text2->toPlainText();
    // The rule stands before each hit, so counting rules counts hits, and a rule followed by a
    // text shows where that text begins.
    const QString rule = QLatin1Char('\n') + QString(74, QLatin1Char('-')) + QLatin1Char('\n');
    EXPECT_TRUE(out.startsWith(QStringLiteral("x   搜索结果为: 3条信息！！！ 搜索时间："))) << out;
    // Of the seven texts, "apple x", "x banana" and "100% x" remain. "cherry" has no x, and the
    // others are deleted, in category B, or owned by u2.
    EXPECT_EQ(out.count(rule), 3);
    EXPECT_TRUE(out.contains(rule + QStringLiteral("apple x")));
    EXPECT_TRUE(out.contains(rule + QStringLiteral("x banana")));
    EXPECT_TRUE(w.Text3->text().isEmpty());

    // LIKE wildcards in the search text are taken as they are
    w.Text3->setText(QStringLiteral("%"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // Only "100% x" contains the sign; taken as a wildcard it would have brought all four live
    // texts of category A.
    EXPECT_TRUE(w.Text2->toPlainText().startsWith(QStringLiteral("%   搜索结果为: 1条信息！！！")));
    // blanks only: every text of the category, the heading starting with the three blanks
    w.Text3->setText(QStringLiteral("   "));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // The four are the three hits from before and "cherry". Each search empties its box, so the
    // text is set again every time, while the category A stays chosen.
    EXPECT_TRUE(w.Text2->toPlainText().startsWith(QStringLiteral("   搜索结果为: 4条信息！！！")));
    w.Text3->setText(QStringLiteral("nothing"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.Text2->toPlainText().startsWith(QStringLiteral("nothing   搜索结果为:无信息!!! 搜索时间：")));
    EXPECT_FALSE(w.Text2->toPlainText().contains(rule));
}

TEST_F(InfoSearch, texts_without_a_category_and_the_gathering_page) {
    xxjs& w = ui::form<xxjs>();
    w.Text1->setPlainText(QStringLiteral("  it's here  "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!"));
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    // No category was chosen, so ptype is an empty text. The search that follows, also without a
    // category or a search text, finds this row.
    EXPECT_EQ(count(S, QStringLiteral("select count(*) from Performance where ok=12353 and pname='it''s here' and ptype='' "
                                      "and userid='u1' and delf=0")),
              1);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.Text2->toPlainText().contains(QStringLiteral("it's here")));

    QList<QUrl> opened;
    // Catches the address in place of opening a real browser; returning true reports success to
    // the caller.
    browser::setDesktopOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    core::settings().setValue(QStringLiteral("web/info_gather_site"), QStringLiteral("http://127.0.0.1:9"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    // The opener refers to the local list, so it is taken out before that list goes away.
    browser::setDesktopOpener({});
    // The form appends its own path to the configured site, which is set without a slash at the
    // end.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/admin/photo.asp"))});
}

} // namespace
