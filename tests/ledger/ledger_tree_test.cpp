// The ledger window: figures, tree, node lists, toolbar and drill-down.
#include "core/ui/calls.h"
#include "ledger/cg_wg_cw.h"
#include "ledger/cwjsxertb.h"
#include "ledger/ledger_common.h"
#include "ledger_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

using ledger::cg_wg_cw;

namespace {

// One month: two cost nodes (one entry paid from the advance), a code-21 entry
// under a loss node, sales of 0.10 + 0.20 + 0.30 and an advance node.
struct Month {
    int root, year, month, cost1, cost2, loss, sales, advance;
};

class LedgerTreeTest : public LedgerTest {
protected:
    Month m{};
    void build() {
        m.root = root();
        m.year = node(1, m.root, QStringLiteral("[2026-2027年度]Y"));
        m.month = node(2, m.year, QStringLiteral("[1-12月度]M"));
        m.cost1 = node(21, m.month, QStringLiteral("c1"));
        m.cost2 = node(21, m.month, QStringLiteral("c2"));
        m.loss = node(22, m.month, QStringLiteral("l"));
        m.sales = node(20, m.month, QStringLiteral("s"));
        m.advance = node(23, m.month, QStringLiteral("a"));
        entry(21, m.cost1, "100");
        entry(21, m.cost2, "50", QStringLiteral("预支款"));
        entry(21, m.loss, "999");   // its code differs from its node's: counted nowhere
        for (const char* v : {"0.10", "0.20", "0.30"}) entry(20, m.sales, v);
        entry(23, m.advance, "500", QStringLiteral("存入预支款"), QStringLiteral("预支款"));
    }
};

TEST_F(LedgerTreeTest, figures_of_a_month_and_its_year) {
    build();
    using core::Amount;
    for (const auto& f : {ledger::monthFigures(core::session().MainConn, m.month), ledger::yearFigures(core::session().ServerConn, m.year)}) {
        EXPECT_EQ(f.sales.toPlain(), "0.6");
        EXPECT_EQ(f.cost.toPlain(), "150");
        EXPECT_EQ(f.loss.toPlain(), "0");
        EXPECT_EQ(f.advance.toPlain(), "500");
        EXPECT_EQ(f.advanceSpending.toPlain(), "50");
        EXPECT_EQ(f.profit().toPlain(), "-149.4");
    }
    const auto empty = ledger::monthFigures(core::session().MainConn, m.year);
    EXPECT_TRUE(empty.sales.isZero() && empty.profit().isZero());
}

TEST_F(LedgerTreeTest, tree_lists_and_exact_sums) {
    build();
    auto& w = ui::form<cg_wg_cw>();
    // the year list at load
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(1, 7),
              (QStringList{QString::number(m.year), "[2026-2027年度]Y", "[2026-2027年度]Y", "0.6", "150", "0", "-149.4"}));
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(9), (QStringList{"500", "50"}));

    // the root's text is the year of its addtime; branches under the month
    QTreeWidgetItem* monthNode = ui::findNode(w.TreeView1, ledger::kMonthKey + QString::number(m.month));
    ASSERT_NE(monthNode, nullptr);
    EXPECT_EQ(monthNode->text(0), "[1-12月度]M");
    EXPECT_EQ(monthNode->childCount(), 4);
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), QString::number(QDate::currentDate().year()));

    // with Check1 the month shows its profit, each branch its figure
    w.Check1->click();
    EXPECT_EQ(lastMessage(), "数量较多，计算时间长一些，请销等。。。");
    monthNode = ui::findNode(w.TreeView1, ledger::kMonthKey + QString::number(m.month));
    EXPECT_EQ(monthNode->text(0), "[1-12月度]M[-149.4]");
    QStringList branches;
    for (int i = 0; i < monthNode->childCount(); ++i) branches << monthNode->child(i)->text(0);
    EXPECT_EQ(branches, (QStringList{"销售额[ 0.6]", "成本[ 150]", "损耗[ 0]", "预支款[ 500]"}));

    // a month node lists itself; a branch its category nodes, newest first
    select(w.TreeView1, ledger::kMonthKey + QString::number(m.month));
    w.TreeView1_Click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->headerItem()->text(2), "月度");
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(4, 4), (QStringList{"0.6", "150", "0", "-149.4"}));
    select(w.TreeView1, ledger::kBranchKey + QString::number(m.month) + "成本");
    w.TreeView1_Click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(1, 3), (QStringList{QString::number(m.cost2), "c2", "50"}));
    EXPECT_EQ(rowTexts(w.ListView1, 1).mid(1, 3), (QStringList{QString::number(m.cost1), "c1", "100"}));
    EXPECT_TRUE(w.ListView1->isColumnHidden(1));
}

TEST_F(LedgerTreeTest, drill_down_hands_over_the_node_and_its_code) {
    build();
    auto& w = ui::form<cg_wg_cw>();
    // the year row drills into its months and expands the year node
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.ListView1_DblClick();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->headerItem()->text(2), "月度");
    EXPECT_TRUE(ui::findNode(w.TreeView1, ledger::kYearKey + QString::number(m.year))->isExpanded());
    EXPECT_FALSE(ui::formLoaded<ledger::cwjsxertb>());

    // a category row under the 损耗 branch opens the settlement list for it
    select(w.TreeView1, ledger::kBranchKey + QString::number(m.month) + "损耗");
    w.TreeView1_Click();
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.ListView1_DblClick();
    EXPECT_EQ(core::session().LedgerRecordId, QString::number(m.loss));
    EXPECT_EQ(core::session().LedgerCreditKind, "22");
    ASSERT_TRUE(ui::formLoaded<ledger::cwjsxertb>());
    EXPECT_EQ(ui::form<ledger::cwjsxertb>().Label7->text(), "l");

    // an empty list says so
    w.ListView1->clear();
    w.ListView1_DblClick();
    EXPECT_EQ(lastMessage(), "没有选择任何数据!");
}

TEST_F(LedgerTreeTest, button_8_totals_and_the_category_list) {
    const int r = root();
    const int y = node(1, r, "Y");
    const int mo = node(2, y, "M");
    const int s = node(20, mo, "s");
    entry(20, s, "1000.25", "银行卡/工商银行", "工作销售额");
    entry(20, s, "99", "银行卡/工商银行", "工作销售额", "2026-01-05", "B");   // another account set
    entry(20, s, "null", "银行卡/工商银行", "工作销售额", "2026-01-04");       // no amount: counts as nothing
    const int cat = row("ptype,pname,title,zhangtao", "'财务分类','工作销售额','card1','A'");
    auto& w = ui::form<cg_wg_cw>();
    w.Toolbar1_ButtonClick(8);
    EXPECT_EQ(w.Label1->text(), "总收入：1000.25 总成本： 总利润：1000.25 (总收入：工作销售额+外快销售额) 总被借款：");
    EXPECT_EQ(w.Label2->text(), "总生活消费： (生活开销 娱乐休闲 买衣置装 交通出行 求医问药 人情往来 扶养孩子 日常杂费 弟弟 娱乐休闲)");
    EXPECT_EQ(w.Label3->text(), "总借款借贷：总信用卡周转金额：  其他：   总预支款：   总预支款支出：");
    // the category list sums every account set's entries
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(1, 3), (QStringList{QString::number(cat), "工作销售额", "1099.25"}));
    // a ledger category row opens the category statistics
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.ListView1_DblClick();
    EXPECT_EQ(core::session().LedgerRecordId, QString::number(cat));
    EXPECT_TRUE(ui::anyLoaded({QStringLiteral("cwbl2")}));
    // there the entry without an amount shows an empty 金额 cell
    auto* stats = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("cwbl2"), QStringLiteral("ListView1")));
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->topLevelItemCount(), 2);
    EXPECT_EQ((QStringList{stats->topLevelItem(0)->text(3), stats->topLevelItem(1)->text(3)}), (QStringList{"", "1000.25"}));   // newest first
    // any other button empties Label2 and Label3 only
    w.Toolbar1_ButtonClick(10);
    EXPECT_TRUE(w.Label2->text().isEmpty());
    EXPECT_TRUE(w.Label3->text().isEmpty());
    EXPECT_FALSE(w.Label1->text().isEmpty());
}

// Credit-card turnover: deposits ("存入款") minus the other movements; a movement
// without a title compares as unknown on the server, so it is in neither sum.
TEST_F(LedgerTreeTest, button_8_card_turnover_leaves_out_a_movement_without_a_title) {
    const int r = root();
    const int y = node(1, r, "Y");
    const int mo = node(2, y, "M");
    const int s = node(20, mo, "s");
    auto card = [&](const QString& title, const QString& money, const QString& title8 = QStringLiteral("信用卡/招行卡")) {
        row("ptype,Credit,pid,pname,money,title,title8,lj,zhangtao",
            QStringLiteral("'公司财务结算',20,%1,'e',%2,%3,%4,'其他','A'").arg(s).arg(money, title.isNull() ? QStringLiteral("null") : q(title), q(title8)));
    };
    card("存入款", "500");
    card(QString(), "70");          // no title: neither sum
    card("", "30");                 // an empty title is another movement
    card("还款", "120.5");
    card("存入款", "1000", "银行卡/工商银行");   // not a card
    auto& w = ui::form<cg_wg_cw>();
    w.Toolbar1_ButtonClick(8);
    // 500 - (30 + 120.5) = 349.5; the five rows are all 其他: 1720.5
    EXPECT_EQ(w.Label3->text(), "总借款借贷：总信用卡周转金额：349.5  其他：1720.5   总预支款：   总预支款支出：");

    // only untitled card movements: both sums are over no rows, the turnover is empty
    exec("cloud", "delete from Performance where title is not null and ptype='公司财务结算' and Credit=20 and pid=" + QString::number(s));
    w.Toolbar1_ButtonClick(8);
    EXPECT_EQ(w.Label3->text(), "总借款借贷：总信用卡周转金额：  其他：70   总预支款：   总预支款支出：");
}

TEST_F(LedgerTreeTest, owner_filter_switch) {
    root("A", "card1");
    const int other = root("B", "card1");   // another account set, the user's id card
    root("B", "card2");
    node(1, other, "YB", "B");
    auto& w = ui::form<cg_wg_cw>();
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    w.Toolbar1_ButtonMenuClick("身份证方式");
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    w.Toolbar1_ButtonMenuClick("账套方式");
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // the root of this year exists under the id-card filter
    w.Toolbar1_ButtonMenuClick("身份证方式");
    const int before = count("cloud", "select count(*) from Performance");
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), "存在年份  " + QString::number(QDate::currentDate().year()) + " 。无需建设！");
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
}

TEST_F(LedgerTreeTest, growing_the_tree) {
    auto& w = ui::form<cg_wg_cw>();
    const QString y = QString::number(QDate::currentDate().year());
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), "0k!!!");
    const int r = value("cloud", "select id from Performance where ptype='公司财务结算根目录'").toInt();
    EXPECT_EQ(field(r, "title"), y);
    EXPECT_EQ(field(r, "Credit"), "0");

    // button 4 on the root: a year node; Cancel adds nothing, an empty OK adds
    select(w.TreeView1, ledger::kRootKey + QString::number(r));
    answerInputCancel();
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(count("cloud", "select count(*) from Performance where Credit=1"), 0);
    answerInput("");
    w.Toolbar1_ButtonClick(4);
    const QString span = y + "-" + QString::number(y.toInt() + 1);
    const int yr = value("cloud", "select id from Performance where Credit=1").toInt();
    EXPECT_EQ(field(yr, "title"), "[" + span + "年度]");
    EXPECT_EQ(field(yr, "pname"), span);

    // on the year node: a month node, its year expanded to show it
    select(w.TreeView1, ledger::kYearKey + QString::number(yr));
    answerInput(" 1-12 ");
    answerInput(" 家里 ");
    w.Toolbar1_ButtonClick(4);
    const int mo = value("cloud", "select id from Performance where Credit=2").toInt();
    EXPECT_EQ(field(mo, "title"), "[1-12月度]家里");
    EXPECT_EQ(shown[shown.size() - 2].text, "第二步：增加月度名称ddd 最终显示：[ 1-12 月度]ddd 例：[1-12月度]家里");
    EXPECT_TRUE(ui::findNode(w.TreeView1, ledger::kYearKey + QString::number(yr))->isExpanded());
    EXPECT_EQ(lastMessage(), "0k!!!");

    // button 4 on a month node or a branch adds nothing and says so
    for (const QString& key : QStringList{ledger::kMonthKey + QString::number(mo), ledger::kBranchKey + QString::number(mo) + "损耗"}) {
        select(w.TreeView1, key);
        const int before = count("cloud", "select count(*) from Performance");
        w.Toolbar1_ButtonClick(4);
        EXPECT_NE(lastMessage(), "0k!!!");
        EXPECT_EQ(count("cloud", "select count(*) from Performance"), before);
    }

    // button 6 needs a branch; on 损耗 it adds a loss node and lists it
    select(w.TreeView1, ledger::kMonthKey + QString::number(mo));
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), "请选中，月度报表类目增加：销量。成本。损耗 /预支款？");
    select(w.TreeView1, ledger::kBranchKey + QString::number(mo) + "损耗");
    answerInput("2");
    answerInput("过年");
    w.Toolbar1_ButtonClick(6);
    const int cat = value("cloud", "select id from Performance where Credit=22").toInt();
    EXPECT_EQ(field(cat, "pid"), QString::number(mo));
    EXPECT_EQ(field(cat, "title"), "[2月份]过年");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(1, 3), (QStringList{QString::number(cat), "[2月份]过年", "0"}));
    EXPECT_EQ(lastMessage(), "ok");
}

TEST_F(LedgerTreeTest, menu_items_follow_their_windows) {
    auto& w = ui::form<cg_wg_cw>();
    for (const char* key : {"类目设置", "计划执行入账单", "账套方式", "身份证方式"}) {
        auto* a = w.findChild<QAction*>(QString::fromUtf8(key));
        ASSERT_NE(a, nullptr) << key;
        EXPECT_TRUE(a->isEnabled()) << key;
    }
    // shown as "银行账号" and "财产管理", keyed by the money accounts' windows
    auto* bank = w.findChild<QAction*>(QStringLiteral("储存设置"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->text(), "银行账号");
    EXPECT_EQ(bank->isEnabled(), ui::windowBuilt("cwbl8"));
    EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("财产管理"))->isEnabled(), ui::windowBuilt("cwjs_2"));
    w.findChild<QAction*>(QStringLiteral("类目设置"))->trigger();
    EXPECT_TRUE(ui::anyLoaded({QStringLiteral("cwbl3")}));
}

} // namespace
