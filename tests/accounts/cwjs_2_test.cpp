// The money-account window: tree, totals captions, the movement list and its
// paging, deposits and transfers, the views and the date query.
#include "accounts/accounts_common.h"
#include "accounts/cwjs_2.h"
#include "accounts_fixture.h"
#include "core/report/report.h"
#include "core/ui/language.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>

using accounts::cwjs_2;

namespace {

class Cwjs2Test : public AccountsTest {
protected:
    // 日常/现金: 1200 paid in, 350.5 cost; the advance money: 500 in, 45.8 spent
    // (a cost booked on the advance: cost and advance out at once).
    void build() {
        group("g1", "日常");
        account("a1", "现金", "日常");
        group("g2", "使用预支款");
        account("a2", "预支款", "使用预支款");
        movement("日常", "现金", "1200", "存入款", 0, QString(), "{外部存款}期初");
        movement("日常", "现金", "350.5", "", 21);
        movement("使用预支款", "预支款", "500", "", 23, "存入预支款");
        movement("使用预支款", "预支款", "45.8", "", 21, "预支款");
    }
    cwjs_2& open() { return ui::form<cwjs_2>(); }
    void click(cwjs_2& w, const QString& key) {
        select(w.TreeView1, key);
        w.TreeView1_Click();
    }
    accounts::Sums balanceOf(const QString& group, const QString& account) {
        return accounts::sums(core::session().MainConn, accounts::movementWhere(ado::Bound(), accounts::accountScope(group, account)));
    }
};

TEST_F(Cwjs2Test, tree_shows_own_and_shared_classes_only) {
    build();
    group("g3", "银行", "主要");
    group("g4", "信用卡", QString(), "B", "card9");   // shared name, another account set
    group("g5", "隐藏", QString(), "A", "无数据");
    row("ptype,id_key,title,zhangtao", "'存储设置大类','g6','无卡号','A'");   // no title6: listed nowhere
    auto& w = open();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "财产管理");
    QStringList groups;
    for (int i = 0; i < root->childCount(); ++i) groups << root->child(i)->text(0);
    EXPECT_EQ(groups, (QStringList{"信用卡", "银行[主要]", "使用预支款", "日常"}));   // newest first
    EXPECT_EQ(ui::findNode(w.TreeView1, "xxtree_K_g1")->child(0)->text(0), "现金");
    EXPECT_EQ(ui::findNode(w.TreeView1, "xxtree_K_g3")->childCount(), 0);
}

TEST_F(Cwjs2Test, totals_captions_by_node) {
    build();
    auto& w = open();
    EXPECT_EQ(w.cz->title(), "数据显示总计: 存入:1,700.00元 支出:442.10元  损耗:0.00元  余额:1,257.90元  ");
    EXPECT_EQ(w.id_key->text(), "0");
    EXPECT_FALSE(w.cz2->isEnabled());
    struct Case {
        const char* key;
        const char* caption;
    };
    const Case cases[] = {
        {"xxtree_boot", "[]显示总计: 存入:1,700.00元 支出:442.10元  损耗:0.00元  余额:1,257.90元  "},
        {"xxtree_dK_a1", "[现金]总计: 存入:1,200.00元 支出:350.50元  损耗:0.00元  余额:849.50元  "},
        {"xxtree_K_g1", "数据显示总计: 存入:1,200.00元 支出:350.50元  损耗:0.00元  余额:849.50元  "},
        {"xxtree_K_g2", "[现金]总计: 存入:500.00元 支出:45.80元  余额:454.20元  "},   // N: the account selected last
        {"xxtree_dK_a2", "[预支款]总计: 存入:500.00元 支出:45.80元  余额:454.20元  "},
        {"xxtree_boot", "[预支款]显示总计: 存入:1,700.00元 支出:442.10元  损耗:0.00元  余额:1,257.90元  "},
        {"xxtree_boot", "[]显示总计: 存入:1,700.00元 支出:442.10元  损耗:0.00元  余额:1,257.90元  "},
    };
    for (const Case& c : cases) {
        click(w, QString::fromUtf8(c.key));
        EXPECT_EQ(w.cz->title(), QString::fromUtf8(c.caption)) << c.key;
        EXPECT_EQ(w.viewNumber(), 1);
    }
    // a group click after an account keeps the account's keys, the panel off
    click(w, "xxtree_dK_a1");
    EXPECT_TRUE(w.cz2->isEnabled());
    click(w, "xxtree_K_g2");
    EXPECT_EQ(w.id_key->text(), "a1");
    EXPECT_EQ(w.pid_key->text(), "g1");
    EXPECT_FALSE(w.cz2->isEnabled());
}

TEST_F(Cwjs2Test, list_signs_amounts_and_counts_untitled_costs) {
    group("g1", "银行");
    account("a1", "工行", "银行");
    movement("银行", "工行", "100", "存入款", 0, QString(), "{外部存款}a");
    movement("银行", "工行", "-30", "存入款", 0, QString(), "{内部转款:转出->x/y}：b");
    movement("银行", "工行", "50", "", 21, QString(), "成本");
    movement("银行", "工行", "80", "存入款", 20, QString(), "销售额:s");
    movement("银行", "工行", "12", QString(), 21, QString(), "posted plan expense");   // no title
    auto& w = open();
    click(w, "xxtree_dK_a1");
    EXPECT_EQ(column(w.ListView1, 3), (QStringList{"-12", "-80", "-50", "-30", "100"}));
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"1", "2", "3", "4", "5"}));
    // a posted plan expense (no title) lowers the balance as a cost
    EXPECT_EQ(w.cz->title(), "[工行]总计: 存入:150.00元 支出:62.00元  损耗:0.00元  余额:88.00元  ");
    EXPECT_EQ(w.Label5->text(), "共5条记录 当前页:1 / 1");
}

TEST_F(Cwjs2Test, transfer_moves_exactly_the_amount) {
    build();
    group("g3", "银行");
    account("a3", "工行", "银行");
    auto& w = open();
    const ado::Bound rootWhere = accounts::movementWhere(ado::Bound(), accounts::rootScope());
    const accounts::Sums rootBefore = accounts::sums(core::session().MainConn, rootWhere);
    click(w, "xxtree_dK_a3");
    w.Combo1->setCurrentText("内部转款");
    w.Combo1_Click();
    EXPECT_TRUE(w.do1->isVisibleTo(&w));
    w.do1->setCurrentText("日常");
    w.do1_Click();
    EXPECT_EQ(w.do2->currentText(), "现金");
    w.Text1->setText("备用金");
    w.Text2->setText("30");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(balanceOf("银行", "工行").paidIn.toPlain(), "30");
    EXPECT_EQ(balanceOf("日常", "现金").paidIn.toPlain(), "1170");
    EXPECT_EQ(accounts::sums(core::session().MainConn, rootWhere).paidIn, rootBefore.paidIn);
    EXPECT_EQ(count("cloud", "select count(distinct id_key) from Performance where pname like '{内部转款%'"), 1);
    EXPECT_EQ(value("cloud", "select pname from Performance where money=30").toString(), "{内部转款:转入 <-日常/现金}备用金");
    EXPECT_EQ(value("cloud", "select title8 from Performance where money=-30").toString(), "日常/现金");
    EXPECT_EQ(w.cz->title(), "[工行]显示总计: 存入:30.00元 支出:0.00元  损耗:0.00元  余额:30.00元  ");
    EXPECT_EQ(w.viewNumber(), 1);
    EXPECT_TRUE(w.Text2->text().isEmpty());
}

TEST_F(Cwjs2Test, a_failed_transfer_leaves_neither_row) {
    build();
    group("g3", "银行");
    account("a3", "工行", "银行");
    execNative("cloud", "create trigger fail_out before insert on Performance when new.pname like '%转出%' "
                        "begin select raise(abort, 'disk full'); end");
    auto& w = open();
    const int before = count("cloud", "select count(*) from Performance");
    click(w, "xxtree_dK_a3");
    w.Combo1->setCurrentText("内部转款");
    w.Text2->setText("30");
    w.Command2->click();
    EXPECT_TRUE(lastMessage().contains("disk full")) << lastMessage();
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
    EXPECT_EQ(balanceOf("日常", "现金").paidIn.toPlain(), "1200");
    EXPECT_EQ(balanceOf("银行", "工行").paidIn.toPlain(), "0");
}

// The kind typed in full acts as picked: the source pickers show, and a transfer
// whose source account is not chosen is refused before anything is written.
TEST_F(Cwjs2Test, typed_transfer_needs_a_chosen_source) {
    build();
    group("g3", "银行");
    account("a3", "工行", "银行");
    group("g4", "空组");   // no money accounts
    auto& w = open();
    const int before = count("cloud", "select count(*) from Performance");
    click(w, "xxtree_dK_a3");
    w.Combo1->lineEdit()->clear();
    w.Combo1->lineEdit()->insert("内部转");   // typed, as an input method gives it
    EXPECT_FALSE(w.do1->isVisibleTo(&w));
    w.Combo1->lineEdit()->insert("款");
    EXPECT_TRUE(w.do1->isVisibleTo(&w));
    EXPECT_TRUE(w.do2->isVisibleTo(&w));

    struct Case {
        const char* group;   // chosen in do1; nullptr: the list emptied
        const char* account;   // do2 after the group's click
    };
    const Case refused[] = {{"空组", ""}, {nullptr, ""}};
    for (const Case& c : refused) {
        if (c.group) {
            w.do1->setCurrentText(QString::fromUtf8(c.group));
            w.do1_Click();
        } else {
            w.do1->clear();
            w.do2->clear();
        }
        EXPECT_EQ(w.do2->currentText(), QString::fromUtf8(c.account));
        w.Text2->setText("100");
        const auto shownBefore = messages().size();
        w.Command2->click();
        EXPECT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(lastMessage(), "请选择转出的账户分类和账户！") << (c.group ? c.group : "(none)");
        EXPECT_EQ(w.Text2->text(), "100");
        EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
    }

    // a chosen source books both rows
    w.do1->addItems({"日常"});
    w.do1->setCurrentText("日常");
    w.do1_Click();
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before + 2);
    EXPECT_EQ(value("cloud", "select title8 from Performance where money=100").toString(), "银行/工行");
    EXPECT_EQ(value("cloud", "select title8 from Performance where money=-100").toString(), "日常/现金");

    // typing the other kind hides the pickers again
    w.Combo1->lineEdit()->clear();
    w.Combo1->lineEdit()->insert("外部存款");
    EXPECT_FALSE(w.do1->isVisibleTo(&w));
}

TEST_F(Cwjs2Test, bookings_refused_write_nothing) {
    build();
    auto& w = open();
    const int before = count("cloud", "select count(*) from Performance");
    click(w, "xxtree_dK_a1");
    struct Case {
        const char* kind;
        const char* amount;
        const char* message;
        int view;
    };
    const Case cases[] = {
        {"外部存款", "", "金额不能为空！", 1},
        {"外部存款", "abc", "金额必须是数字！", 1},
        {"外部存款", "1,000", "金额必须是数字！", 1},
        {"外部存款", " ", "金额必须是数字！", 1},
        {"外部存款", "0", "金额不能为0！", 1},
        {"转给我", "10", "存款来源只能是“外部存款”或“内部转款”，请从列表中选择！", 1},
    };
    for (const Case& c : cases) {
        w.Combo1->setCurrentText(QString::fromUtf8(c.kind));
        w.Text2->setText(QString::fromUtf8(c.amount));
        w.Command2->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.amount;
        EXPECT_EQ(w.viewNumber(), c.view);
    }
    // an advance account as target
    click(w, "xxtree_dK_a2");
    w.Combo1->setCurrentText("外部存款");
    w.Text2->setText("10");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "预支款 请从相应入口存入!");
    EXPECT_EQ(w.viewNumber(), 5);
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
    // 查询 in view 5 repeats the refusal
    w.Command10->click();
    EXPECT_EQ(messages().size(), 8u);
    EXPECT_EQ(lastMessage(), "预支款 请从相应入口存入!");

    // blanks around the amount: stored as the number
    click(w, "xxtree_dK_a1");
    w.Text2->setText(" 12.5 ");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(value("cloud", "select pname from Performance where money=12.5").toString(), "{外部存款}");
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before + 1);
}

TEST_F(Cwjs2Test, views_and_date_queries) {
    group("g1", "日常");
    account("a1", "现金", "日常");
    const QDate today = QDate::currentDate();
    auto day = [](const QDate& d, const char* time) -> QString { return d.toString("yyyy-MM-dd") + QLatin1Char(' ') + QLatin1String(time); };
    movement("日常", "现金", "1000", "存入款", 0, QString(), "{外部存款}old", "2026-01-05 10:00:00");
    movement("日常", "现金", "100", "存入款", 0, QString(), "{外部存款}today", day(today, "08:00:00"));
    movement("日常", "现金", "7", "存入款", 0, QString(), "{外部存款}tomorrow", day(today.addDays(1), "08:00:00"));
    movement("日常", "现金", "40", "", 21, QString(), "cost", day(today, "09:00:00"));
    movement("日常", "现金", "5", "", 22, QString(), "loss", day(today.addDays(-1), "23:59:59"));
    movement("日常", "现金", "3", "存入款", 21, QString(), "{外部存款}paid-in with a cost code", day(today.addDays(-3), "09:00:00"));
    auto& w = open();
    click(w, "xxtree_dK_a1");
    struct Step {
        int button;   // 1 支出, 3 存入, 4 损耗
        int rows;
        const char* caption;
    };
    const Step all[] = {
        {1, 1, "[现金]显示:支出费用总计为40.00元"},
        {4, 1, "[现金]显示:损耗费用总计为5.00元"},
        {3, 4, "[现金]显示总计: 存入:1,110.00元 支出:40.00元  损耗:5.00元  余额:1,065.00元  "},
    };
    auto press = [&](int b) {
        QPushButton* buttons[] = {nullptr, w.Command1, nullptr, w.Command3, w.Command4};
        buttons[b]->click();
    };
    for (const Step& s : all) {
        press(s.button);
        EXPECT_EQ(w.rowCount(), s.rows) << s.caption;
        EXPECT_EQ(w.cz->title(), QString::fromUtf8(s.caption));
    }
    // da1 today: from today's midnight on, later days too; the views keep it
    w.da1->setDate(today);
    w.da2->setDate(today.addDays(-10));
    w.Command10->click();
    EXPECT_EQ(w.viewNumber(), 4);
    EXPECT_EQ(w.rowCount(), 2);
    EXPECT_EQ(w.cz->title(), "[现金]显示总计: 存入:107.00元 支出:40.00元  损耗:0.00元  余额:67.00元  ");
    w.Command4->click();
    EXPECT_EQ(w.cz->title(), "[现金]显示:损耗费用总计为0.00元");
    EXPECT_EQ(w.Label5->text(), "共0条记录 当前页:0 / 0");
    // da1 not today: both days whole; da1 after da2: nothing
    w.da1->setDate(today.addDays(-1));
    w.da2->setDate(today.addDays(-1));
    w.Command10->click();
    EXPECT_EQ(w.cz->title(), "[现金]显示:损耗费用总计为5.00元");
    w.da1->setDate(today.addDays(-1));
    w.da2->setDate(today.addDays(-2));
    w.Command3->click();
    w.Command10->click();
    EXPECT_EQ(w.rowCount(), 0);
    EXPECT_EQ(w.cz->title(), "[现金]显示总计: 存入:0.00元 支出:0.00元  损耗:0.00元  余额:0.00元  ");
    // 全部数据 drops the condition, for later tree clicks too
    w.Command9->click();
    EXPECT_EQ(w.rowCount(), 4);
    EXPECT_TRUE(w.dateCondition().isEmpty());
    click(w, "xxtree_dK_a1");
    EXPECT_EQ(w.rowCount(), 6);
}

TEST_F(Cwjs2Test, all_data_view_refills_the_source_groups) {
    group("g1", "日常");
    group("g2", "银行");
    account("a1", "现金", "日常");
    auto& w = open();
    EXPECT_EQ(w.do1->itemText(0), "日常");   // the load: oldest first
    w.Command10->click();
    w.Command10->click();
    EXPECT_EQ(w.viewNumber(), 0);
    EXPECT_EQ(w.do1->count(), 2);
    EXPECT_EQ(w.do1->currentText(), "银行");   // view 0 again: newest first
    EXPECT_EQ(w.cz->title(), "数据显示总计: 存入:0.00元 支出:0.00元  损耗:0.00元  余额:0.00元  ");
}

TEST_F(Cwjs2Test, page_number_kept_across_views) {
    group("g1", "日常");
    account("a1", "现金", "日常");
    for (int i = 1; i <= 37; ++i) movement("日常", "现金", QString::number(i), "存入款", 0, QString(), QStringLiteral("{外部存款}%1").arg(i));
    movement("日常", "现金", "1", "", 21);
    auto& w = open();
    click(w, "xxtree_dK_a1");
    EXPECT_EQ(w.Label5->text(), "共38条记录 当前页:1 / 3");
    w.Command8->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    w.Command3->click();   // 37 paid in: page 3 kept, one row numbered 37
    EXPECT_EQ(w.Label5->text(), "共37条记录 当前页:3 / 3");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "37");
    w.Command7->click();   // next on the last page refills it
    EXPECT_EQ(w.pageNumber(), 3);
    w.Command1->click();   // one cost: its last page
    EXPECT_EQ(w.Label5->text(), "共1条记录 当前页:1 / 1");
    w.Command4->click();   // no loss: page 0
    EXPECT_EQ(w.Label5->text(), "共0条记录 当前页:0 / 0");
    w.Command3->click();
    EXPECT_EQ(w.Label5->text(), "共37条记录 当前页:1 / 3");
    w.Command6->click();
    EXPECT_EQ(w.pageNumber(), 1);
}

TEST_F(Cwjs2Test, print_titles_the_whole_view) {
    build();
    auto& w = open();
    auto printedTitle = [&w]() -> QString {
        w.asdad->click();
        QPrintPreviewDialog* dlg = nullptr;
        for (auto* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(t); d && d->isVisible()) dlg = d;
        if (!dlg) return QString();
        const QString title = report::DataReport1::instance().Sections("Section4").Controls("Label1").Caption;
        dlg->reject();
        return title;
    };
    const QString atLoad = printedTitle();
    EXPECT_TRUE(atLoad.startsWith("[全部财务] 事项共 4条   数据显示总计: 存入:1,700.00元 支出:442.10元  损耗:0.00元  余额:1,257.90元   打印时间："))
        << atLoad;
    click(w, "xxtree_dK_a1");
    EXPECT_TRUE(printedTitle().startsWith("[现金] 事项共 2条   [现金]总计: 存入:1,200.00元"));
    click(w, "xxtree_K_g2");
    EXPECT_TRUE(printedTitle().startsWith("[使用预支款] 事项共 2条   "));
}

// The database's words come after the sentence saying what failed, also where
// Qt's Chinese translation of the driver's words stands beside them (as the
// program runs, with Qt's translations loaded).
TEST_F(Cwjs2Test, a_deposit_the_database_refuses_is_told_after_the_sentence) {
    ASSERT_TRUE(ui::useChinese()) << "qt6-translations-l10n is missing";
    group("g1", "日常");
    account("a1", "现金", "日常");
    execNative("cloud", "create unique index one_name on Performance (pname)");
    auto& w = open();
    click(w, "xxtree_dK_a1");
    for (int i = 0; i < 2; ++i) {
        w.Text1->setText("同名");
        w.Text2->setText("10");
        w.Command2->click();
    }
    EXPECT_EQ(messages(), (QStringList{"ok", "操作没有完成，数据库报告了错误：\nUNIQUE constraint failed: Performance.pname 无法获取行"}));
    EXPECT_EQ(count("cloud", "select count(*) from Performance where pname='{外部存款}同名'"), 1);
    EXPECT_EQ(balanceOf("日常", "现金").paidIn.toPlain(), "10");
}

} // namespace
