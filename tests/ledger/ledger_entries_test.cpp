// The settlement list: entries added, edited and deleted, paging and the date
// range, the totals line, the web report; the ledger categories.
#include "core/ui/pagedlist.h"
#include "ledger/cwbl3.h"
#include "ledger/cwjsxertb.h"
#include "ledger/money_classes.h"
#include "ledger_fixture.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using ledger::cwjsxertb;

namespace {

// Gives each test a year and a month node, a set of money classes and a desktop opener that
// records addresses instead of opening them.
class LedgerEntriesTest : public LedgerTest {
protected:
    int month = 0;
    QList<QUrl> opened;
    void SetUp() override {
        LedgerTest::SetUp();
        // The opener captures this fixture, so TearDown must clear it before the fixture goes.
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
        // Entries hang below a tree: Y under the root, M under Y, and each test adds its own nodes
        // under M.
        const int y = node(1, root(), "Y");
        month = node(2, y, "M");
        // the money-account classes the payment boxes offer
        row("ptype,title,title6,zhangtao", "'存储设置大类','银行卡','card1','A'");
        // Belongs to Z and has no title6, yet it is expected in the lists next to A's own classes;
        // the card9 row of B is not.
        row("ptype,title,title6,zhangtao", "'存储设置大类','使用预支款','','Z'");
        row("ptype,title,title6,zhangtao", "'存储设置大类','钱包支付','card1','A'");
        row("ptype,title,title6,zhangtao", "'存储设置大类','别人的','card9','B'");
        // title8 of a small class names the big class it belongs to, which is how the second box
        // is filled from the first.
        row("ptype,title,title6,title8,zhangtao", "'存储设置小类','工商银行','card1','银行卡','A'");
        row("ptype,title,title6,title8,zhangtao", "'存储设置小类','预支款','','使用预支款','Z'");
        // Same big class and account set as 工商银行, but 无数据 in title6 keeps it out of the list.
        row("ptype,title,title6,title8,zhangtao", "'存储设置小类','隐藏','无数据','银行卡','A'");
    }
    void TearDown() override {
        browser::setDesktopOpener({});
        LedgerTest::TearDown();
    }
    // Opens the settlement list on a node. The session values say which node and code to show, so
    // they are set after the old forms are unloaded and before the new one loads. Don't use a
    // reference from an earlier call afterwards.
    cwjsxertb& open(int node, int code) {
        ui::unloadAllForms();
        core::session().LedgerRecordId = QString::number(node);
        core::session().LedgerCreditKind = QString::number(code);
        return ui::form<cwjsxertb>();
    }
    // Makes the list's row `i` the single ticked and selected one.
    static void pick(cwjsxertb& w, int i) {
        w.ListView1->setCurrentItem(w.ListView1->topLevelItem(i));
        // Called directly, because setting the current item from code is not a click and would not
        // run the handler.
        w.ListView1_Click();
    }
};

TEST_F(LedgerEntriesTest, pick_lists_of_the_payment_boxes) {
    auto& s = core::session();
    EXPECT_EQ(ledger::bigClasses(s.MainConn), (QStringList{"银行卡", "使用预支款", "钱包支付"}));
    EXPECT_EQ(ledger::smallClasses(s.MainConn, "银行卡"), QStringList{"工商银行"});
    EXPECT_EQ(ledger::smallClasses(s.MainConn, "使用预支款"), QStringList{"预支款"});
    const int n = node(21, month, "c");
    auto& w = open(n, 21);
    EXPECT_EQ(w.do1->currentText(), "银行卡");
    EXPECT_EQ(w.do2->currentText(), "工商银行");
    w.do1->setEditText("钱包支付");
    w.do1_Click();
    // 钱包支付 has no small classes, so the second box has no items and takes the big class's own name
    // as its text.
    EXPECT_EQ(w.do2->currentText(), "钱包支付");
    EXPECT_EQ(w.do2->count(), 0);
}

// One payment choice for a ledger code, and what the entry must hold after it is added and after
// it is edited.
struct KindCase {
    int code;
    const char* big;
    const char* addKind;    // title8 on add
    const char* editKind;   // title8 after edit-save
    const char* title;
    const char* storedBig;
    const char* storedSmall;
};

TEST_F(LedgerEntriesTest, payment_kind_by_code_on_add_and_edit) {
    // Code 20 stores "big/small" in title8 on adding, and edit-save turns it into 销售额. Code 23
    // ignores the chosen 银行卡 and stores 使用预支款 and 预支款 as its classes.
    const KindCase cases[] = {
        {20, "银行卡", "银行卡/工商银行", "销售额", "存入款", "银行卡", "工商银行"},
        {21, "使用预支款", "预支款", "预支款", "", "使用预支款", "预支款"},
        {22, "钱包支付", "钱包支付/钱包支付", "钱包支付/钱包支付", "", "钱包支付", "钱包支付"},
        {23, "银行卡", "存入预支款", "存入预支款", "", "使用预支款", "预支款"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.code);
        const int n = node(c.code, month, "n");
        auto& w = open(n, c.code);
        // The question is whether the box would show if the window did; isVisible() would also
        // depend on the window being on screen.
        EXPECT_EQ(w.do1->isVisibleTo(&w), c.code != 23);
        w.do1->setEditText(QString::fromUtf8(c.big));
        w.do1_Click();
        w.Text1->setText("x");
        w.Text2->setText("12.5");
        w.Command1_Click();
        EXPECT_EQ(lastMessage(), "记录增加成功！");
        // The highest id under this node is the entry just added, as the node is new in each
        // round.
        const int e = value("cloud", QStringLiteral("select max(id) from Performance where pid=%1").arg(n)).toInt();
        EXPECT_EQ(field(e, "title8"), QString::fromUtf8(c.addKind));
        EXPECT_EQ(field(e, "title"), QString::fromUtf8(c.title));
        EXPECT_EQ(field(e, "bigclass"), QString::fromUtf8(c.storedBig));
        EXPECT_EQ(field(e, "smallclass"), QString::fromUtf8(c.storedSmall));
        EXPECT_EQ(field(e, "Credit"), QString::number(c.code));
        // Only sales entries get the 销售额: prefix before the name typed in.
        EXPECT_EQ(field(e, "pname"), c.code == 20 ? "销售额:x" : "x");
        EXPECT_EQ(field(e, "lj"), c.code == 23 ? "预支款" : "其他");
        // The amount box is emptied by a successful add, so the 12.5 checked after pick() must
        // come from the list row.
        EXPECT_TRUE(w.Text2->text().isEmpty());
        // edit-save rewrites the kind; title stays
        pick(w, 0);
        EXPECT_EQ(w.Text2->text(), "12.5");
        w.Text2->setText("-3");
        // The answer is set before the command, which asks while it runs.
        answerYes();
        w.Command4_Click();
        EXPECT_EQ(lastMessage(), "ok");
        EXPECT_EQ(field(e, "title8"), QString::fromUtf8(c.editKind));
        EXPECT_EQ(field(e, "title"), QString::fromUtf8(c.title));
        EXPECT_EQ(field(e, "money"), "-3");
    }
}

TEST_F(LedgerEntriesTest, refusals_write_nothing) {
    const int n = node(21, month, "c");
    entry(21, n, "10");
    entry(21, n, "20");
    auto& w = open(n, 21);
    const int before = count("cloud", "select count(*) from Performance");
    struct Case { const char* name; const char* amount; const char* message; };
    // One input per rule: an empty name, an amount with a unit after the digits, and a zero
    // written with decimals, which must be recognised by value and not by its text.
    const Case adds[] = {
        {"", "5", "名称或者金额不能为 空！"},
        {"a", "12元", "金额必须是数字！"},
        {"a", "0.00", "金额不能为 0！"},
    };
    for (const Case& c : adds) {
        w.Text1->setText(QString::fromUtf8(c.name));
        w.Text2->setText(QString::fromUtf8(c.amount));
        w.Command1_Click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
    w.do2->setEditText("");
    w.Text1->setText("a");
    w.Text2->setText("5");
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "付款类型不能为空！请先补充分类");
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
    // Fills the small class again from the big one, undoing the emptied box above.
    w.do1_Click();

    // the selection rule of edit-save and delete
    answerYes();
    w.Command4_Click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择 无法操作！！！  ");
    // Two rows ticked with one of them current: edit-save needs exactly one ticked row, and it
    // must be the current one.
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    answerYes();
    w.Command4_Click();
    EXPECT_EQ(lastMessage(), "出库只能单条记录操作，且保证选择和选中一致！！！  ");
    // delete: No then Yes says nothing; Yes then No cancels
    pick(w, 0);
    answerNo();
    answerYes();
    const size_t seen = shown.size();
    w.Command2_Click();
    // Two more messages are the two questions themselves: the first No does not skip the second
    // question, and no result is reported.
    EXPECT_EQ(shown.size(), seen + 2);
    answerYes();
    answerNo();
    w.Command2_Click();
    EXPECT_EQ(lastMessage(), "取消成功！");
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);

    // an entry gone meanwhile: nothing changed, not "ok"
    pick(w, 0);
    // Column 5 of a list row is the entry's id. The record goes behind the window's back, so the
    // row is still picked when edit-save runs.
    exec("cloud", QStringLiteral("delete from Performance where id=%1").arg(w.ListView1->topLevelItem(0)->text(5)));
    w.Text2->setText("7");
    answerYes();
    w.Command4_Click();
    EXPECT_NE(lastMessage(), "ok");
    // Looks over the whole table, so the amount must not have landed on the other entry either.
    EXPECT_EQ(count("cloud", "select count(*) from Performance where money=7"), 0);
}

TEST_F(LedgerEntriesTest, paging_and_the_date_range) {
    const int n = node(20, month, "s");
    const QDate today = QDate::currentDate();
    auto day = [](const QDate& d, const char* time = "10:00:00") -> QString { return d.toString("yyyy-MM-dd ") + QLatin1String(time); };
    // 18 entries of 1, three of 2, one of 4 and one of 8 make 23 entries and a total of 36: one
    // more than the 22 that fit on a page.
    for (int i = 0; i < 18; ++i) entry(20, n, "1", {}, "工作销售额", day(today.addDays(-30)));
    // This entry and the one at 23:59:59 sit on the edges of the day, so a one-day range must
    // include both ends.
    entry(20, n, "2", {}, "工作销售额", day(today.addDays(-1), "00:00:00"));
    entry(20, n, "2", {}, "工作销售额", day(today.addDays(-1)));
    entry(20, n, "2", {}, "工作销售额", day(today.addDays(-1), "23:59:59"));
    entry(20, n, "4", {}, "工作销售额", day(today));
    entry(20, n, "8", {}, "工作销售额", day(today.addDays(3)));
    auto& w = open(n, 20);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 22);
    EXPECT_EQ(w.Label5->text(), "共23条记录 当前页:1 / 2");
    EXPECT_EQ(w.windowTitle(), "本月份总计：36元  ");
    w.Command12->click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    // The row number runs on over the pages: 22 on the first, so the second starts at 23.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "23");
    // A further step from the last page stays there.
    w.Command12->click();
    EXPECT_EQ(w.pages->pager.pageno, 2);
    w.Command10->click();
    EXPECT_EQ(w.pages->pager.pageno, 1);
    w.Command13->click();
    EXPECT_EQ(w.pages->pager.pageno, 2);

    // a range of one page pulls the page down to it
    w.da1->setDate(today.addDays(-1));
    // The window is on page 2 here. Yesterday alone holds three entries of 2, so one page remains
    // and the total is 6.
    w.da2->setDate(today.addDays(-1));
    w.Command8_Click();
    EXPECT_EQ(w.Label5->text(), "共3条记录 当前页:1 / 1");
    EXPECT_EQ(w.windowTitle(), "本月份总计：6元  ");
    // a range starting today is open upwards, whatever da2 says
    w.da1->setDate(today);
    w.da2->setDate(today.addDays(-7));
    // The entry of today and the one three days ahead count, 4 + 8 = 12, although da2 lies a week
    // back.
    EXPECT_EQ(w.addXX(), 2);
    EXPECT_EQ(w.windowTitle(), "本月份总计：12元  ");
    // an empty node: counters and the list total 0
    const int empty = node(20, month, "e");
    auto& w2 = open(empty, 20);
    EXPECT_EQ(w2.Label5->text(), "共0条记录 当前页:0 / 0");
    EXPECT_EQ(w2.windowTitle(), "本月份总计：0元  ");
}

TEST_F(LedgerEntriesTest, totals_line_by_code_and_exact_sums) {
    const int cost = node(21, month, "c");
    const int loss = node(22, month, "l");
    const int adv = node(23, month, "a");
    const int sales = node(20, month, "s");
    entry(21, cost, "100", "银行卡/工商银行");
    entry(21, cost, "50", "预支款");
    entry(23, adv, "500", "存入预支款", "预支款");
    for (const char* v : {"0.10", "0.20", "0.30"}) entry(20, sales, v);
    // 100 + 50 spent, 50 of it from the advance. The 500 was paid in under another node, so that
    // figure covers the month and not just this node.
    EXPECT_EQ(open(cost, 21).windowTitle(), "本月份总计：150元    本月预支款支出:50元    总月度预支款:500元");
    EXPECT_EQ(ui::form<cwjsxertb>().Frame1->title(), ui::form<cwjsxertb>().windowTitle());
    // With no entries the node's own total reads 0, but the advance spent is left blank.
    EXPECT_EQ(open(loss, 22).windowTitle(), "本月份总计：0元    本月预支款支出:元    总月度预支款:500元");
    EXPECT_EQ(open(adv, 23).windowTitle(), "本月份总计：500元     总月度预支款支出:50元  ");
    // Added as binary doubles, 0.10 + 0.20 + 0.30 would come to 0.6000000000000001; the line must
    // show 0.6.
    EXPECT_EQ(open(sales, 20).windowTitle(), "本月份总计：0.6元  ");
    // The same node under a code without a totals line keeps the window's plain caption.
    EXPECT_EQ(open(sales, 24).windowTitle(), "结算清单表");
}

TEST_F(LedgerEntriesTest, an_entry_without_an_amount_shows_an_empty_cell_and_sums_as_nothing) {
    const int sales = node(20, month, "s");
    // The dates run against the order of adding: the entry added second has the earlier date and
    // is still listed first, so the list does not go by date.
    entry(20, sales, "2.5", QString(), "其他", "2026-01-05");
    entry(20, sales, "null", QString(), "其他", "2026-01-04");
    auto& w = open(sales, 20);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(3), "");   // the later entry first
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(3), "2.5");
    EXPECT_EQ(w.windowTitle(), "本月份总计：2.5元  ");
}

TEST_F(LedgerEntriesTest, addresses_it_opens) {
    const int n = node(21, month, "c");
    auto& s = core::session();
    // Expected in the address as GBK bytes, two for each Chinese character, with the & as %26 so
    // that it does not start a new parameter.
    s.CurrentAccountSet = "演示&账";
    auto& w = open(n, 21);
    w.Combo2->setEditText("本月度");
    w.Combo3->setEditText("全部");
    w.Command5_Click();
    ASSERT_EQ(opened.size(), 1);
    // Compared fully encoded, since a decoded form could hide a wrong escape.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:8080/admin/Purchase/soft_fk3.asp?yue=2&zfk=3&zhangtao=%D1%DD%CA%BE%26%D5%CB&xiangmu=P&Credit=21&pid=") +
                  QString::number(n));
    w.Combo2->setEditText("三月");
    w.Command5_Click();
    // A month text that is not one of the known choices empties yue and zfk alike, although Combo3
    // still says 全部.
    EXPECT_TRUE(opened.last().toString().contains("?yue=&zfk=&zhangtao="));
    // the note opens only web addresses
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "http://"}) {
        w.Text3->setText(QString::fromUtf8(bad));
        w.Label8_Click();
    }
    EXPECT_EQ(opened.size(), 2);
    w.Text3->setText("https://shop.example/item?id=1");
    w.Label8_Click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.last().host(), "shop.example");
}

TEST_F(LedgerEntriesTest, ledger_categories_of_the_user) {
    // The list takes a category by account set A, by card1, or by a shared name such as 其他成本. The
    // row with neither is left out, and so is A's own row marked 无数据.
    row("ptype,pname,title,zhangtao", "'财务分类','工作投资','card1','A'");
    row("ptype,pname,title,zhangtao", "'财务分类','其他成本','card9','B'");     // shared by name
    row("ptype,pname,title,zhangtao", "'财务分类','别人的','card9','B'");
    row("ptype,pname,title,zhangtao", "'财务分类','身份证的','card1','B'");
    row("ptype,pname,title,zhangtao", "'财务分类','隐藏','无数据','A'");
    auto& w = ui::form<ledger::cwbl3>();
    // Reads the names from the grid's model on each call, so it shows the list as it stands after
    // an add or delete.
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < w.Adodc1->rowCount(); ++r) out << w.Adodc1->data(w.Adodc1->index(r, 0), Qt::DisplayRole).toString();
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"工作投资", "其他成本", "身份证的"}));
    EXPECT_EQ(w.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "名称");
    // the shared category belongs to another account set: refused
    w.DataGrid1->setCurrentIndex(w.Adodc1->index(1, 0));
    // Row 1 is 其他成本, which is B's: being listed does not make it deletable.
    w.Command2_Click();
    EXPECT_NE(lastMessage(), "del ok");
    EXPECT_EQ(names().size(), 3);
    w.DataGrid1->setCurrentIndex(w.Adodc1->index(0, 0));
    w.Command2_Click();
    EXPECT_EQ(lastMessage(), "del ok");
    EXPECT_EQ(names(), (QStringList{"其他成本", "身份证的"}));
    w.Text1->setText("  工作销售额 ");
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "add ok");
    // The spaces typed around the name are gone, and the new category stands last.
    EXPECT_EQ(names().last(), "工作销售额");
    // offered to sales entries only, as its name holds 销售额
    const int sales = node(20, month, "s");
    auto& e = open(sales, 20);
    EXPECT_EQ(e.Combo1->currentText(), "工作销售额");
    // The two categories left from before lack 销售额 in their names, so the new one is the single
    // choice.
    EXPECT_EQ(e.Combo1->count(), 1);
}

} // namespace
