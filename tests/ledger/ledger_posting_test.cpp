// Posting the plans' actual expenses into cost or loss nodes of this year.
#include "ledger/cw3.h"
#include "ledger/cwsjd.h"
#include "ledger/ledger_common.h"
#include "ledger_fixture.h"
#include "platform/ado/datagrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

using ledger::cw3;
using ledger::cwsjd;

namespace {

// Checks how a waiting expense is picked in the cwsjd list, filed under a cost or loss node in cw3
// and then treated as posted. The tests open cwsjd first, because cw3 works on the expense that is
// current there. In cw3 a branch of the month has to be chosen before Command1_Click, as that
// choice fills Combo1 and enables Frame1. Results are read from both windows and from the stored
// row, so a test covers what the user sees as well as what was written.
class LedgerPostingTest : public LedgerTest {
protected:
    int rootId = 0, year = 0, month = 0, oldCost = 0, newCost = 0, loss = 0;
    void SetUp() override {
        LedgerTest::SetUp();
        rootId = root();
        year = node(1, rootId, "[2026-2027年度]Y");
        month = node(2, year, "[1-12月度]M");
        // The two addtime values fix the order in Combo1: c-old comes first and is preselected,
        // c-new has index 1.
        oldCost = node(21, month, "c-old", "A", "2026-01-01 08:00:00");
        newCost = node(21, month, "c-new", "A", "2026-02-01 08:00:00");
        loss = node(22, month, "l");
        // an earlier year's root titled this year stays out of the tree
        root("A", "card1", "2001-05-05 10:00:00");
    }
    // The row starts with another ptype than the ledger's and with no Credit or pid; posting is
    // what ties it to a node.
    int expense(const QString& name, const QString& state = QStringLiteral("审批中"), const QString& account = QStringLiteral("A")) {
        return row("ptype,pname,title12,lj,title8,money,pbank,zhangtao,delf,bigclass,smallclass",
                   QStringLiteral("'实际经费',%1,'plan','工作投资','预支款',88.8,%2,%3,0,'使用预支款','预支款'").arg(q(name), q(state), q(account)));
    }
    // The click handler is called directly after the current item is set, since it is the
    // handler's effects that the tests look at.
    void choose(cw3& w, const QString& key) {
        select(w.TreeView1, key);
        w.TreeView1_Click();
    }
};

TEST_F(LedgerPostingTest, waiting_list_and_tree) {
    expense("e1");
    expense("zero", "金额为0无需入账");
    expense("other", "审批中", "B");
    auto& list = ui::form<cwsjd>();
    // Of the three expenses only e1 is listed: "zero" has a state that needs no posting and
    // "other" belongs to account set B.
    EXPECT_EQ(list.Adodc1->rowCount(), 1);
    EXPECT_EQ(list.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "任务名称");
    EXPECT_GT(list.currentExpenseId(), 0);
    auto& w = ui::form<cw3>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* m = ui::findNode(w.TreeView1, ledger::kMonthKey + QString::number(month));
    ASSERT_NE(m, nullptr);
    // Only the two branches that can take an expense appear here, whereas the ledger window shows
    // four under a month.
    ASSERT_EQ(m->childCount(), 2);
    EXPECT_EQ(m->child(0)->text(0), "成本");
    EXPECT_EQ(m->child(1)->text(0), "损耗");
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_EQ(w.Label2->text(), "名称：e1");
    EXPECT_EQ(w.Label8->text(), "审批状态：审批中");
    choose(w, ledger::kMonthKey + QString::number(month));
    EXPECT_EQ(w.Label1->text(), "请选择成本或者损耗进行归类入账操作！");
    EXPECT_FALSE(w.Frame1->isEnabled());
    // the oldest cost node is preselected
    choose(w, ledger::kBranchKey + QString::number(month) + "成本");
    EXPECT_EQ(w.Label1->text(), "类型选择正确：您选择类目是  成本");
    EXPECT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Combo1->currentText(), "c-old/" + QString::number(oldCost));
    EXPECT_TRUE(w.Frame1->isEnabled());
    choose(w, ledger::kBranchKey + QString::number(month) + "损耗");
    EXPECT_EQ(w.chosenCredit(), 22);
    EXPECT_EQ(w.Combo1->currentText(), "l/" + QString::number(loss));
}

TEST_F(LedgerPostingTest, posting_changes_six_columns_once) {
    const int e1 = expense("e1");
    const int e2 = expense("e2");
    // A snapshot of columns that posting must leave alone, compared again after the click.
    const QVariantList before = db("cloud").Select("select pname, lj, title8, money, zhangtao, bigclass from Performance where id=?", {e1}).rows[0];
    auto& list = ui::form<cwsjd>();
    QSignalSpy moved(list.DataGrid1, &ado::DataGrid::currentRowChanged);
    auto& w = ui::form<cw3>();
    ASSERT_EQ(w.expenseId(), e1);
    choose(w, ledger::kBranchKey + QString::number(month) + "成本");
    // Takes the entry that is not preselected, so the pid check below shows that the user's choice
    // is used and not the default.
    w.Combo1->setCurrentIndex(1);
    w.Command1_Click();
    EXPECT_EQ(lastMessage(), "入账成功！");
    EXPECT_EQ(field(e1, "Credit"), "21");
    EXPECT_EQ(field(e1, "pid"), QString::number(newCost));
    EXPECT_EQ(field(e1, "title10"), "card1");
    EXPECT_EQ(field(e1, "ptype"), "公司财务结算");
    EXPECT_EQ(field(e1, "pbank"), "已入账");
    // The posting time can't be known beforehand, so it is read from the row, checked for its
    // format and reused in the expected path text.
    const QString stamp = field(e1, "addtime2");
    EXPECT_EQ(QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss").isValid(), true) << stamp;
    EXPECT_EQ(db("cloud").Select("select pname, lj, title8, money, zhangtao, bigclass from Performance where id=?", {e1}).rows[0], before);
    EXPECT_EQ(w.Label8->text(), "审批状态：已入账");
    EXPECT_EQ(w.Label1->text(),
              QString::number(QDate::currentDate().year()).prepend("入账路径：") + ">[2026-2027年度]Y>[1-12月度]M>成本>c-new     入账时间:" + stamp);
    EXPECT_FALSE(w.Frame1->isEnabled());
    // the list moved on to e2 after its refresh, and said so
    EXPECT_EQ(list.currentExpenseId(), e2);
    // A lower bound, because the refresh may report more than one row change.
    EXPECT_GE(moved.count(), 1);
    // posting again, even with the step forced open, touches neither expense
    const size_t seen = shown.size();
    w.Frame1->setEnabled(true);
    w.Command1_Click();
    // Exactly one more message, and not the success text: the second click is answered but writes
    // nothing.
    EXPECT_EQ(shown.size(), seen + 1);
    EXPECT_NE(lastMessage(), "入账成功！");
    EXPECT_EQ(field(e2, "pbank"), "审批中");
    EXPECT_EQ(field(e1, "pid"), QString::number(newCost));
    // the posted entry now counts as cost and as advance spending
    const auto f = ledger::monthFigures(core::session().MainConn, month);
    EXPECT_EQ(f.cost.toPlain(), "88.8");
    // The same 88.8 shows up in both figures because the expense carries title8 "预支款" and now sits
    // under a cost node with code 21.
    EXPECT_EQ(f.advanceSpending.toPlain(), "88.8");
}

TEST_F(LedgerPostingTest, an_expense_posted_meanwhile_shows_its_path) {
    const int e = expense("e1");
    ui::form<cwsjd>();
    // Runs after the list was loaded, so the list still holds as waiting an expense that the store
    // already has as posted.
    exec("cloud", QStringLiteral("update Performance set pbank='已入账', ptype='公司财务结算', Credit=22, pid=%1, addtime2='2026-03-01 09:00:00' "
                                 "where id=%2").arg(loss).arg(e));
    // a missing parent leaves its part empty
    exec("cloud", QStringLiteral("delete from Performance where id=%1").arg(year));
    auto& w = ui::form<cw3>();
    // The path is found by going up the pids: l, then the month, then the deleted year. Without
    // the year row the root can't be reached either, so two parts are empty and the text starts
    // with ">>".
    EXPECT_EQ(w.Label1->text(), "入账路径：>>[1-12月度]M>损耗>l    入账时间:2026-03-01 09:00:00");
    EXPECT_EQ(w.Combo1->currentText(), "l");
    choose(w, ledger::kRootKey + QString::number(rootId));
    EXPECT_EQ(w.Label1->text(), "本交易成功入账！！！");
    EXPECT_FALSE(w.Frame1->isEnabled());
}

TEST_F(LedgerPostingTest, nothing_to_post) {
    auto& list = ui::form<cwsjd>();
    // The spy is attached after the form has loaded, so the one signal counted comes from the
    // explicit refresh. It is sent with row -1 even though the list was empty before.
    QSignalSpy moved(list.DataGrid1, &ado::DataGrid::currentRowChanged);
    list.refreshList();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), -1);
    list.Command1_Click();
    EXPECT_EQ(lastMessage(), "没有待入账的费用！");
    // With no current expense the button stops at its message and doesn't open cw3.
    EXPECT_FALSE(ui::formLoaded<cw3>());
}

} // namespace
