// Actual expenses: the posting states, the category and account pick lists, the
// refusals of a posted row, and the whole road through cw3's posting.
#include "ledger/cw3.h"
#include "ledger/cwsjd.h"
#include "ledger/ledger_common.h"
#include "core/ui/treekeys.h"
#include "platform/ado/datagrid.h"
#include "plans/rwjh2.h"
#include "plans_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using plans::rwjh2;

namespace {

// Gives each test one budget line of 1000 under the fixture's work task, plus the categories and
// payment accounts that the window's pick lists draw on.
class ActualTest : public PlansTest {
protected:
    void SetUp() override {
        PlansTest::SetUp();
        line_ = addBudget(task_, QStringLiteral("场地"), QStringLiteral("1000"));
        // The window takes its budget line from PlanItemPid when it opens, so this has to be set
        // before ui::form<rwjh2>.
        core::session().PlanItemPid = line_;
        // The lists checked below depend on owner and name together: 别人投资 of set B is never
        // offered, 其他支出 of set B is offered on a life line, and 投资销售额 is left out although ID1
        // owns it.
        exec("server", "insert into Performance (ptype, pname, title, zhangtao, delf) values "
                       "('财务分类','工作投资','ID1','A',0), ('财务分类','生活开销','ID1','A',0), ('财务分类','其他支出','x','B',0), "
                       "('财务分类','投资销售额','ID1','A',0), ('财务分类','别人投资','y','B',0)");
        // 使用预支款 is offered although it belongs to set B, and as the oldest row it is also the
        // first choice. 钱包支付 gets no small class below, so that the path of such an account can be
        // tested.
        exec("server", "insert into Performance (ptype, title, title6, zhangtao, delf, addtime) values "
                       "('存储设置大类','使用预支款','x','B',0,'2026-01-01'), ('存储设置大类','钱包支付','ID1','A',0,'2026-01-02'), "
                       "('存储设置大类','银行','ID1','A',0,'2026-01-03')");
        exec("server", "insert into Performance (ptype, title, title8, title6, zhangtao, delf, addtime) values "
                       "('存储设置小类','预支款','使用预支款','x','B',0,'2026-01-01'), ('存储设置小类','工行','银行','ID1','A',0,'2026-01-02')");
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // Choosing a text in code is no user click, so do1_Click is called by hand to bring the second
    // list in line with the new big class.
    void pickBig(rwjh2& w, const QString& big) {
        w.do1->setCurrentText(big);
        w.do1_Click();
    }
    int line_ = 0;
};

TEST_F(ActualTest, states_paths_and_refusals) {
    auto& w = ui::form<rwjh2>();
    ASSERT_TRUE(w.opened());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("实际执行计划表:工作任务"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("名称：场地"));
    EXPECT_EQ(items(w.Combo1), QStringList{QStringLiteral("工作投资")});   // work task: investments only
    EXPECT_EQ(w.do1->currentText(), QStringLiteral("使用预支款"));
    EXPECT_EQ(w.do2->currentText(), QStringLiteral("预支款"));

    struct Case {
        const char* amount;
        const char* big;
        QString state;
        QString path;
    };
    // Zero in either spelling is stored as kZero, while 88.5 becomes kPending and waits for
    // posting. The path joins big and small class, as in 银行/工行. Without a small class the big one
    // stands twice, and the advance is written as 预支款 alone.
    const Case cases[] = {{"0", "使用预支款", plans::kZero, QStringLiteral("预支款")},
                          {"0.00", "钱包支付", plans::kZero, QStringLiteral("钱包支付/钱包支付")},
                          {"88.5", "银行", plans::kPending, QStringLiteral("银行/工行")}};
    for (const Case& c : cases) {
        pickBig(w, QString::fromUtf8(c.big));
        w.Text3->setText(QStringLiteral("支出"));
        w.Text2->setText(QString::fromUtf8(c.amount));
        w.Command3->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
        // Descending ids put the row just added first, and that is the row to be read.
        EXPECT_EQ(value("server", "select pbank from Performance where ptype='实际经费' order by id desc").toString(), c.state) << c.amount;
        EXPECT_EQ(value("server", "select title8 from Performance where ptype='实际经费' order by id desc").toString(), c.path) << c.amount;
    }
    // title12 keeps the name of the budget line, not the 支出 typed for the expense.
    EXPECT_EQ(value("server", "select title12 from Performance where ptype='实际经费' order by id desc").toString(), QStringLiteral("场地"));
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为88.5元"));

    // refused amounts store nothing
    for (const char* bad : {"", "十", "1,000"}) {
        // 1,000 is refused like plain text: a thousands separator is not accepted as part of an
        // amount.
        w.Text2->setText(QString::fromUtf8(bad));
        w.Command3->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("实际执行的额度必须是数字！"));
    }
    EXPECT_EQ(count("server", "select count(*) from Performance where ptype='实际经费'"), 3);

    // a zero row changed to 120 waits for posting
    ASSERT_EQ(w.Adodc1->count(), 3);
    w.Adodc1->setAbsolutePosition(1);
    w.Text2->setText(QStringLiteral("120"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    // The 88.5 row was pending already and the changed row makes two, so an edit has to work out
    // the state again from the new amount.
    EXPECT_EQ(count("server", "select count(*) from Performance where ptype='实际经费' and pbank='审批中'"), 2);

    // posted meanwhile: the change is refused and nothing is written
    exec("server", "update Performance set pbank='已入账', pname='入账了' where ptype='实际经费' and money=120");
    w.Adodc1->setAbsolutePosition(1);   // the list still says 审批中
    w.Text3->setText(QStringLiteral("改名"));
    // The refusal must rest on the state in the database, because the row on display is older than
    // the posting done elsewhere.
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("已入账，无法修改！"));
    // 入账了 was written by the direct update, so finding it still there shows that 改名 was not
    // stored.
    EXPECT_EQ(count("server", "select count(*) from Performance where pname='入账了'"), 1);
    w.Adodc1->setAbsolutePosition(1);
    w.Command4->click();   // now the list knows
    EXPECT_EQ(lastMessage(), QStringLiteral("已入账，无法修改！"));
}

TEST_F(ActualTest, life_line_widens_categories_and_missing_type_says_why) {
    exec("server", QStringLiteral("update softworker set pbank2='生活任务' where pid=%1").arg(line_));
    {
        auto& w = ui::form<rwjh2>();
        EXPECT_EQ(items(w.Combo1), (QStringList{QStringLiteral("工作投资"), QStringLiteral("生活开销"), QStringLiteral("其他支出")}));
    }
    // The windows are dropped so that the next ui::form builds a new one and reads the changed
    // type. The block above ends first, so its reference is not used after the window has gone.
    ui::unloadAllForms();
    exec("server", QStringLiteral("update softworker set pbank2=null where pid=%1").arg(line_));
    auto& w = ui::form<rwjh2>();
    // ui::form returns a window even for a refused line; opened() is what tells the caller that it
    // cannot be used.
    EXPECT_FALSE(w.opened());
    EXPECT_EQ(lastMessage(), QStringLiteral("这条计划没有任务类型（工作任务或生活任务），无法登记实际执行！"));
}

TEST_F(ActualTest, posted_by_cw3_shows_its_path_and_moves_the_month_cost) {
    // The root is titled with the current year, because the path checked at the end starts with
    // that year.
    const int root = [&] {
        exec("server", QStringLiteral("insert into Performance (ptype, title, zhangtao, title10, delf) values ('公司财务结算根目录',%1,'A','ID1',0)")
                           .arg(q(QString::number(QDate::currentDate().year()))));
        return value("server", "select max(id) from Performance").toInt();
    }();
    // Each node hangs on its parent through pid, and Credit gives its level: 1 for the year, 2 for
    // the month, 21 for a cost group. %3 stands twice, so title and pname receive the same text.
    auto node = [&](int credit, int pid, const QString& title) {
        exec("server", QStringLiteral("insert into Performance (ptype, Credit, pid, title, pname, zhangtao, title10, delf) "
                                      "values ('公司财务结算',%1,%2,%3,%3,'A','ID1',0)")
                           .arg(credit).arg(pid).arg(q(title)));
        return value("server", "select max(id) from Performance").toInt();
    };
    const int year = node(1, root, QStringLiteral("年Y"));
    const int month = node(2, year, QStringLiteral("月M"));
    const int cost = node(21, month, QStringLiteral("成本组"));
    // isnull turns the null sum of an empty group into 0, so Amount::parse has a number to read
    // before the posting as well.
    auto monthCost = [&] {
        return value("server", QStringLiteral("select isnull(sum(money),0) from Performance where delf=0 and ptype='公司财务结算' and Credit=21 and pid=%1").arg(cost))
            .toString();
    };
    const QString before = monthCost();

    auto& w = ui::form<rwjh2>();
    pickBig(w, QStringLiteral("银行"));
    w.Text3->setText(QStringLiteral("买物料"));
    w.Text2->setText(QStringLiteral("150.50"));
    w.Command3->click();

    auto& list = ui::form<ledger::cwsjd>();
    // The expense just added must be the only row waiting in the ledger list before cw3 is opened
    // to post it.
    ASSERT_EQ(list.Adodc1->rowCount(), 1);
    auto& post = ui::form<ledger::cw3>();
    // The key is made of the month's id and 成本, so the posting is aimed at the month's cost branch
    // and not at the group node itself.
    QTreeWidgetItem* branch = ui::findNode(post.TreeView1, ledger::kBranchKey + QString::number(month) + QStringLiteral("成本"));
    ASSERT_NE(branch, nullptr);
    post.TreeView1->setCurrentItem(branch);
    post.TreeView1_Click();
    post.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("入账成功！"));
    // Amounts are counted in ten-thousandths, so 150.50 moves the sum by 150.5 x 10000 = 1505000.
    // Whole units keep the comparison exact.
    EXPECT_EQ(core::Amount::parse(monthCost())->units() - core::Amount::parse(before)->units(), 1505000);

    // back in the plan: the row reads posted, shows its path and cannot change
    ui::form<rwjh2>().Unload();
    // Without the unload above, ui::form would return the window already open, with a list read
    // before the posting.
    auto& again = ui::form<rwjh2>();
    ASSERT_EQ(again.Adodc1->count(), 1);
    // Only the beginning is compared, since the posting time that follows changes with each run.
    // 成本 stands between month and group in the path although no seeded row has that title.
    EXPECT_TRUE(again.Label14->text().startsWith(QStringLiteral("入账路径：") + QString::number(QDate::currentDate().year()) +
                                                 QStringLiteral(">年Y>月M>成本>成本组       入账时间:")))
        << again.Label14->text().toStdString();
    again.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("已入账，无法修改！"));
}

} // namespace
