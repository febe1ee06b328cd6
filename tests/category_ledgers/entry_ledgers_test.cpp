// The entry ledgers rw2024, gh and cg_wg_jh2: their figures, their lists and
// the two ways of adding an entry.
#include "category_fixture.h"
#include "category_ledgers/entry_ledgers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace category_ledgers;

namespace {

class EntryLedgersTest : public CategoryTest {
protected:
    const QString thisYear = QString::number(QDate::currentDate().year());
    const QString lastYear = QString::number(QDate::currentDate().year() - 1);
    int entry(const QString& kind, const QString& name, const QString& lj, const QString& state, const QString& addtime,
              const QString& dj = QStringLiteral("0"), const QString& perDay = QStringLiteral("0"), const QString& balance = QStringLiteral("0")) {
        return row({{"ptype", q(kind)}, {"id_key", q(name)}, {"lj", q(lj)}, {"title8", state.isNull() ? QStringLiteral("null") : q(state)},
                    {"addtime", q(addtime)}, {"dj", dj}, {"money", perDay}, {"money3", balance}, {"title5", "'2026-12-31'"}, {"pname", "'r'"}});
    }
    void line(int pid, const QString& money1, const QString& money3) {
        row({{"ptype", "'list'"}, {"pid", QString::number(pid)}, {"money1", money1}, {"money3", money3}});
    }
};

TEST_F(EntryLedgersTest, task_and_plan_figures_count_income_and_midnights) {
    // today is fixed at 2026-03-04: an entry of 03-01 23:59 has run three days
    for (const QString& kind : {kTaskKind, kPlanKind}) {
        const int e = entry(kind, "e", "工作>>采购", "未完成", "2026-03-01 23:59:00", "100", "10.5", "500");
        line(e, "40", "0");
        line(e, "60.25", "0");
        line(e, "null", "30");   // no income: not counted
        entry(kind, "today", "工作>>采购", "未完成", "2026-03-04 00:00:01", "7", "10", "20");
        entry(kind, "spent", "工作>>采购", "未完成", "2026-03-03 12:00:00", "5", "1", "3");
    }
    auto check = [&](EntryLedger& w) {
        ASSERT_EQ(w.addXX(QStringLiteral("采购"), 1), 3);
        // 总资金 = dj + income; 可用余额 = money3 - money x midnights
        EXPECT_EQ(column(w.ListView1, 4), (QStringList{"200.25", "5", "7"}));
        EXPECT_EQ(column(w.ListView1, 7), (QStringList{"468.5", "2", "20"}));
        EXPECT_EQ(column(w.ListView1, 0), (QStringList{"1", "2", "3"}));
    };
    check(ui::form<rw2024>());
    check(ui::form<gh>());
    // the task ledger's category list shows the state after the name and the remark
    EXPECT_EQ(rowTexts(ui::form<rw2024>().ListView1, 0).mid(2, 4), (QStringList{"e-未完成", "工作>>采购", "200.25", "r"}));
    EXPECT_EQ(rowTexts(ui::form<gh>().ListView1, 0).mid(2, 4), (QStringList{"e", "工作>>采购", "200.25", "未完成"}));
}

TEST_F(EntryLedgersTest, open_list_leaves_out_done_stateless_and_last_year) {
    entry(kPlanKind, "open", "c", "未完成", thisYear + "-01-02 08:00:00");
    entry(kPlanKind, "done", "c", "ok", thisYear + "-01-03 08:00:00");
    entry(kPlanKind, "stateless", "c", QString(), thisYear + "-01-04 08:00:00");
    entry(kPlanKind, "old", "c", "未完成", lastYear + "-06-01 08:00:00");
    entry(kTaskKind, "other kind", "c", "未完成", thisYear + "-01-05 08:00:00");
    auto& w = ui::form<gh>();
    EXPECT_EQ(column(w.ListView1, 2), (QStringList{"open"}));
    EXPECT_EQ(w.addXX(QStringLiteral("c"), 1), 4);   // the category list shows every state and year

    // Enter stores an entry without state: it shows in its category only
    w.searchlb->setEditText(QStringLiteral("c"));
    w.search->setText(QStringLiteral("new by enter"));
    Q_EMIT w.search->returnPressed();
    EXPECT_EQ(lastMessage(), "ok\"");
    EXPECT_EQ(w.search->text(), "");
    EXPECT_EQ(column(w.ListView1, 2).last(), "new by enter");
    EXPECT_EQ(value("cloud", "select title from Performance where id_key='new by enter'").toString(), "处理中....");
    EXPECT_TRUE(value("cloud", "select title8 from Performance where id_key='new by enter'").isNull());
    // the button stores an open entry and lists the open entries
    w.search->setText(QStringLiteral("new by button"));
    w.Command1->click();
    EXPECT_EQ(column(w.ListView1, 2), (QStringList{"open", "new by button"}));
    EXPECT_EQ(value("cloud", "select lj from Performance where id_key='new by button'").toString(), "c");
}

TEST_F(EntryLedgersTest, category_text_is_matched_with_wildcards_taken_literally) {
    for (const char* lj : {"折扣50%", "折扣500", "a_b", "axb", "O'Neil>>x"})
        entry(kTaskKind, QString::fromUtf8(lj), QString::fromUtf8(lj), "未完成", thisYear + "-01-02 08:00:00");
    auto& w = ui::form<rw2024>();
    struct Case { const char* text; QStringList names; };
    const Case cases[] = {{"50%", {"折扣50%-未完成"}}, {"a_b", {"a_b-未完成"}}, {"O'Neil", {"O'Neil>>x-未完成"}}, {"%", {"折扣50%-未完成"}}};
    for (const Case& c : cases) {
        w.addXX(QString::fromUtf8(c.text), 1);
        EXPECT_EQ(column(w.ListView1, 2), c.names) << c.text;
    }
}

TEST_F(EntryLedgersTest, task_tree_orders_subcategories_by_rootid_and_fills_the_pick_list) {
    cls(970, 0, "root");
    cls(97001, 970, "工作");
    cls(9700101, 97001, "采购", 1);
    cls(9700102, 97001, "推广", 2);
    entry(kTaskKind, "e", "推广", "未完成", thisYear + "-01-02 08:00:00");
    auto& w = ui::form<rw2024>();
    for (int i = 0; i < 2; ++i) w.Toolbar1_ButtonClick(2);
    QTreeWidgetItem* top = w.TreeView1->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0), "工作");
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), "推广");
    QStringList picks;
    for (int i = 0; i < w.searchlb->count(); ++i) picks << w.searchlb->itemText(i);
    EXPECT_EQ(picks, (QStringList{"工作>>推广", "工作>>采购"}));
    // a sub-category click puts its bare name into the category box
    w.TreeView1->setCurrentItem(top->child(0));
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.searchlb->currentText(), "推广");
    EXPECT_EQ(column(w.ListView1, 2), (QStringList{"e-未完成"}));
}

TEST_F(EntryLedgersTest, public_income_ledger_with_only_expense_lines) {
    cls(1233, 0, "公开");
    cls(123302, 1233, "消费系统");
    const int e = row({{"ptype", "'work-chongwushop'"}, {"id_key", "'e'"}, {"lj", "'消费系统'"}, {"dj", "200"}, {"orders", "2"}});
    line(e, "0", "30.5");
    line(e, "0", "19.5");
    const int bare = row({{"ptype", "'work-chongwushop'"}, {"id_key", "'bare'"}, {"lj", "'投资系统'"}, {"dj", "null"}, {"orders", "1"}});
    (void)bare;
    row({{"ptype", "'work-chongwushop'"}, {"id_key", "'elsewhere'"}, {"lj", "'其他'"}});
    auto& w = ui::form<cg_wg_jh2>();
    // the three fixed categories by orders: 收入 = dj + income, 支出, 可用余额
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(w.ListView1, 0).mid(2, 4), (QStringList{"bare", "投资系统", "0", "0"}));
    EXPECT_EQ(rowTexts(w.ListView1, 1).mid(2, 4), (QStringList{"e", "消费系统", "200", "50"}));
    EXPECT_EQ(rowTexts(w.ListView1, 1).value(7), "150");
    // a node click lists its category and names it in the box; a new entry lands there
    ASSERT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 1);
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0)->child(0));
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.searchlb->currentText(), "消费系统");
    w.search->setText(QStringLiteral("新"));
    w.Command1->click();
    EXPECT_EQ(column(w.ListView1, 2), (QStringList{"e", "新"}));
    // button 6 without the administrator mark
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), "您没有退货入库权限");
}

} // namespace
