// Pay windows: every filter's list and title sum, the add refusals, settle and
// delete, and yggz1 without a picked staff member.
#include "admin/usergl.h"
#include "platform/ado/datagrid.h"
#include "plans/pay.h"
#include "plans_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using plans::yggz1;
using plans::yggz2;

namespace {

class PayTest : public PlansTest {
protected:
    void SetUp() override {
        PlansTest::SetUp();
        // The last row is marked deleted, and its 5 must not enter a list or a sum. The live rows
        // give u1 1000.5 + 20 + 0.25 = 1020.75 and u2 800 + 300 = 1100.
        exec("server", "insert into Performance (ptype, userid, pcontent2, lj, money, State, addtime, delf) values "
                       "('员工工资发放','u1','管理员','工资',1000.5,'应发','2026-01-01',0),"
                       "('员工工资发放','u1','管理员','办公',20,'欠款','2026-01-02',0),"
                       "('员工工资发放','u2','员工','工资',800,'欠款','2026-01-03',0),"
                       "('员工工资发放','u2','员工','公司存款',300,null,'2026-01-04',0),"
                       "('员工工资发放','u1','管理员','公司存款',0.25,null,'2026-01-05',0),"
                       "('员工工资发放','u1','管理员','其他',5,'应发','2026-01-06',1)");
    }
    // Selects a member in the staff list, where yggz1 looks when it opens, so this must run before
    // ui::form<yggz1>. The selection is cleared first: an id that matches no row, such as an empty
    // one, leaves nobody picked.
    admin::usergl& pick(const QString& userId) {
        auto& list = ui::form<admin::usergl>();
        list.ListView1->setCurrentItem(nullptr);
        for (int i = 0; i < list.ListView1->topLevelItemCount(); ++i)
            if (list.ListView1->topLevelItem(i)->text(0) == userId) list.ListView1->setCurrentItem(list.ListView1->topLevelItem(i));
        return list;
    }
};

TEST_F(PayTest, filters_list_and_sum_per_user_and_company_wide) {
    auto& w = ui::form<yggz2>();
    EXPECT_EQ(w.Adodc1->count(), 3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果：1020.75"));
    struct Case {
        QPushButton* button;
        int rows;
        QString sum;
    };
    // Deposit reaches across users and adds u2's 300 to u1's 0.25, while u2's open 800 turns up
    // under none of the buttons. A filter without rows has an empty sum, not 0. Command7 comes
    // last and brings the full list back for the add below.
    for (const Case& c : {Case{w.Command2, 1, QStringLiteral("1000.5")}, Case{w.Command3, 1, QStringLiteral("20")},
                          Case{w.Command4, 0, QString()}, Case{w.Command8, 1, QStringLiteral("20")},
                          Case{w.Deposit, 2, QStringLiteral("300.25")}, Case{w.Virtual, 0, QString()}, Case{w.Command7, 3, QStringLiteral("1020.75")}}) {
        c.button->click();
        EXPECT_EQ(w.Adodc1->count(), c.rows) << c.button->text().toStdString();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果：") + c.sum) << c.button->text().toStdString();
    }
    // isVisibleTo answers as if the window were shown. The test never shows it, so isVisible would
    // be false with or without the panel.
    EXPECT_TRUE(w.fr->isVisibleTo(&w));

    // add: a category is required, the amount must be a number; the title follows
    w.gz->setText(QStringLiteral("10"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择类别"));
    w.lj->setCurrentText(QStringLiteral("工资"));
    w.gz->setText(QStringLiteral("十元"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("金额必须是数字！"));
    // The query does not look at delf, so the six seeded rows include the deleted one, and both
    // refusals have added nothing.
    EXPECT_EQ(count("server", "select count(*) from Performance where ptype='员工工资发放'"), 6);
    w.gz->setText(QStringLiteral("9.25"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
    // 1020.75 + 9.25 = 1030, written without decimals.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果：1030"));
    EXPECT_EQ(w.lj->currentText(), QStringLiteral("请选择"));
    EXPECT_EQ(value("server", "select pcontent2 from Performance where money=9.25").toString(), QStringLiteral("管理员"));
}

TEST_F(PayTest, no_add_panel_for_staff) {
    // The role must change before ui::form builds the window, since the panel is checked straight
    // after that.
    core::session().UserRole = QStringLiteral("员工");
    auto& w = ui::form<yggz2>();
    EXPECT_FALSE(w.fr->isVisibleTo(&w));
}

TEST_F(PayTest, member_window_settles_and_deletes_after_yes) {
    pick(QStringLiteral("u2"));
    auto& w = ui::form<yggz1>();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("u2"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果：1100"));
    w.Command8->click();
    ASSERT_EQ(w.Adodc1->count(), 1);
    w.Command9->click();   // settle: out of the debts at once, title recomputed
    EXPECT_EQ(value("server", "select State from Performance where userid='u2' and lj='工资'").toString(), QStringLiteral("欠款已清"));
    // Settling rewrites the state and keeps the row. The debt filter is still on, so the row no
    // longer matches and the list runs empty.
    EXPECT_EQ(w.Adodc1->count(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果："));

    // add with a debt state
    w.lj->setCurrentText(QStringLiteral("项目"));
    w.State->setCurrentText(QStringLiteral("欠款"));
    w.gz->setText(QStringLiteral("50"));
    w.Command1->click();
    EXPECT_EQ(w.gz->text(), QStringLiteral("0"));
    // The debt filter still applies, and the new row matches it through its state 欠款, which makes
    // 50 the whole sum.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果：50"));
    // The row gets the picked member's name, not that of the signed-in 管理员.
    EXPECT_EQ(value("server", "select pcontent2 from Performance where money=50").toString(), QStringLiteral("员工"));

    // delete only after Yes
    answerNo();
    w.Command10->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("确定删除？"));
    EXPECT_EQ(count("server", "select count(*) from Performance where money=50"), 1);
    answerYes();
    w.Command10->click();
    // No delf condition here: 0 means that the row is really gone and not merely marked as
    // deleted.
    EXPECT_EQ(count("server", "select count(*) from Performance where money=50"), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("员工财务查询结果："));
}

TEST_F(PayTest, member_window_without_a_picked_member_lists_nothing) {
    pick(QString());
    auto& w = ui::form<yggz1>();
    EXPECT_EQ(lastMessage(), QStringLiteral("请先在“员工工作综合管理”的员工列表中选择一个员工！"));
    EXPECT_EQ(w.Adodc1->count(), 0);
    // The window opens all the same, but with nobody picked an added row would have no owner, so
    // the button is disabled.
    EXPECT_FALSE(w.Command1->isEnabled());
}

} // namespace
