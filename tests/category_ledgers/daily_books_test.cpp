// The daily bookkeeping: one record a category and server day, the month's
// list with day totals, and mr0's lines.
#include "category_fixture.h"
#include "category_ledgers/daily_books.h"
#include "platform/ado/datagrid.h"
#include "platform/ado/no_current.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace category_ledgers;

namespace {

class DailyBooksTest : public CategoryTest {
protected:
    void SetUp() override {
        CategoryTest::SetUp();
        cls(1232, 0, "每日");
        cls(123202, 1232, "门店");
        cls(123201, 1232, "网店");
    }
    int records(const QString& name) {
        return count("cloud", QStringLiteral("select count(*) from Performance where lj='销售单' and ptype=%1").arg(q("work-chongwushop-" + name)));
    }
};

TEST_F(DailyBooksTest, one_daily_record_a_day_and_day_totals_after_lines) {
    auto& w = ui::form<mrjiz>();
    // the load lists the first category's month and adds no record
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(records("网店"), 0);
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->child(0)->text(0), "网店");

    EXPECT_EQ(w.addXX(QStringLiteral("m123201")), 1);
    EXPECT_EQ(w.addXX(QStringLiteral("m123201")), 1);
    EXPECT_EQ(records("网店"), 1);
    const QStringList first = rowTexts(w.ListView1, 0);
    EXPECT_TRUE(first.value(4).startsWith("网店-销售单-")) << first.value(4);
    EXPECT_EQ(first.value(4), value("cloud", "select title from Performance where lj='销售单'").toString());
    EXPECT_EQ(first.value(5), "0");
    const QDate d = QDate::currentDate();
    EXPECT_EQ(first.value(2), QStringLiteral("【%1/%2/%3】").arg(d.year()).arg(d.month()).arg(d.day()));

    // mr0 on that record: lines, total, refusals
    core::session().SelectedRecordId = first.value(1);
    auto& m = ui::form<mr0>();
    EXPECT_EQ(m.Text2->text(), " 合计：");
    EXPECT_EQ(m.Combo1->currentText(), "业绩 ");
    for (const char* bad : {"", "abc"}) {
        m.Text1->setText(QString::fromUtf8(bad));
        m.Command1->click();
        EXPECT_EQ(lastMessage(), "“金额”必须填写数字！") << bad;
    }
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ptype='list'"), 0);
    for (const char* amount : {"12.5", "-2.25", "0"}) {
        m.Text1->setText(QString::fromUtf8(amount));
        m.Command1->click();
    }
    EXPECT_EQ(m.Text2->text(), " 合计：10.25");
    EXPECT_EQ(m.Text1->text(), "");
    EXPECT_EQ(m.Adodc1->count(), 3);
    EXPECT_EQ(value("cloud", "select money1 from Performance where ptype='list' and title='业绩 ' order by id").toString(), "12.5");

    // a line of another kind under the record is not part of the total
    row({{"ptype", "'other'"}, {"pid", first.value(1)}, {"money", "1000"}});
    w.addXX(QStringLiteral("m123201"));
    EXPECT_EQ(rowTexts(w.ListView1, 0).value(5), "10.25");
    EXPECT_EQ(records("网店"), 1);
}

TEST_F(DailyBooksTest, month_list_newest_first_and_earlier_months_left_out) {
    const QDate today = QDate::currentDate();
    const QString kind = QStringLiteral("'work-chongwushop-门店'");
    row({{"lj", "'销售单'"}, {"ptype", kind}, {"id_key", "'old month'"}, {"addtime", q(today.addMonths(-1).toString("yyyy-MM-dd") + " 10:00:00")}});
    auto& w = ui::form<mrjiz>();
    w.addXX(QStringLiteral("m123202"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(records("门店"), 2);
    // the top node does nothing
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    // an empty list: the click and the double click say so
    w.ListView1->clear();
    w.ListView1_DblClick();
    EXPECT_EQ(lastMessage(), "没有选择任何数据!");
    EXPECT_EQ(shown.back().title, "操作提示");
}

// A category removed from the tree's table while the window is open: the click
// reports the failed read, adds no record and leaves the list as it was.
TEST_F(DailyBooksTest, click_on_a_category_removed_meanwhile_reports_the_error) {
    auto& w = ui::form<mrjiz>();
    w.addXX(QStringLiteral("m123202"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    exec("cloud", "delete from Class where Classid=123201");
    QTreeWidgetItem* gone = w.TreeView1->topLevelItem(0)->child(0);
    ASSERT_EQ(gone->text(0), "网店");
    w.TreeView1->setCurrentItem(gone);
    emit w.TreeView1->itemClicked(gone, 0);
    EXPECT_EQ(messages(), QStringList{ado::noCurrentRecordText()});
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(w.ListView1, 0).value(4).left(3), "门店-");
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ptype like 'work-chongwushop-%' and ptype<>'work-chongwushop-门店'"), 0);
}

} // namespace
