// Report review: the list and tree of every report, and the sheet with its
// expense lines, cash diary and expense day rows.
#include "core/ui/datetree.h"
#include "platform/ado/datagrid.h"
#include "staff/cwjswork.h"
#include "staff/cwjswork2.h"
#include "staff/londing.h"
#include "staff/staff_common.h"
#include "staff_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using staff::cwjswork;
using staff::cwjswork2;

namespace {

// Works on reports of u2 while u1 is signed in, so rows written for the reviewer can be told from
// rows of the report's owner.
class ReviewTest : public StaffTest {
protected:
    // Writes to the server database, and takes tflag before credit. Only pics is given a text, so
    // tests that need other sections fill them in themselves.
    void report(const char* key, int ok, const char* addtime, int tflag, int credit, const char* user = "u2", const char* pidKey = "0") {
        exec("server", QStringLiteral("insert into Performance (id_key, userid, ok, addtime, tflag, Credit, pid_key, pics) values ('%1','%2',%3,'%4',%5,%6,'%7','p')")
                           .arg(QString::fromUtf8(key), QString::fromUtf8(user))
                           .arg(ok)
                           .arg(QString::fromUtf8(addtime))
                           .arg(tflag)
                           .arg(credit)
                           .arg(QString::fromUtf8(pidKey)));
    }
    // The review window with the report's row selected, and the sheet opened on it.
    cwjswork2& sheet(const char* key) {
        // The default list holds submitted, unapproved reports, so the key passed in must belong
        // to one of those. With any other key no row is selected before the sheet opens.
        auto& list = ui::form<cwjswork>();
        for (int i = 0; i < list.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = list.ListView1->topLevelItem(i);
            // Column 7 carries id_key; it is not visible to the user but is what ties a row to its
            // report.
            if (it->text(7) == QString::fromUtf8(key)) {
                list.ListView1->setCurrentItem(it);
                it->setSelected(true);
            }
        }
        return ui::form<cwjswork2>();
    }
    int rows(const QString& sql) { return count("server", sql); }
};

// Five reports are seeded and two reach the default list: m2 is approved, and d1 and x1 are not
// submitted.
TEST_F(ReviewTest, list_pages_tree_marks_and_day_lists) {
    report("m1", staff::kMonthlyReport, "2025-05-03 09:00:00", 1, 0);
    report("m2", staff::kMonthlyReport, "2026-05-03 09:00:00", 1, 1);   // approved: not in the default list
    report("d1", staff::kDailyReport, "2026-05-03 10:00:00", 0, 0);
    report("d2", staff::kDailyReport, "2026-05-03 08:00:00", 1, 0);
    report("x1", staff::kDailyReport, "2026-05-04 00:00:00", 0, 0, "u1", "m1");   // an expense day row
    auto& w = ui::form<cwjswork>();
    EXPECT_EQ(w.Command2->text(), QStringLiteral("共2条记录 当前页:1 / 1"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    QStringList first;
    for (int c = 0; c < 8; ++c) first << w.ListView1->topLevelItem(0)->text(c);
    // Columns whose database value is NULL read 无数据. The row is m1, the older of the two listed.
    EXPECT_EQ(first, (QStringList{QStringLiteral("u2"), QStringLiteral("月上报"), QStringLiteral("[已报]"), QStringLiteral("未审"),
                                  QStringLiteral("无数据"), QStringLiteral("2025-05-03 09:00:00"), QStringLiteral("无数据"), QStringLiteral("m1")}));
    EXPECT_TRUE(w.ListView1->isColumnHidden(7) || w.ListView1->columnWidth(7) == 0);
    // two May months under two years; marks follow the day's first report
    EXPECT_EQ(w.findNode(QStringLiteral("ybtree_treeid_K_2025-5-3"))->text(0), QStringLiteral("3日[报]"));
    // Monthly keys start with yb and daily ones with yd, so the same date can stand in both
    // branches. The approved m2 adds -审 to its mark.
    EXPECT_EQ(w.findNode(QStringLiteral("ybtree_treeid_K_2026-5-3"))->text(0), QStringLiteral("3日[报]-审"));
    // d1 was inserted first but d2 is earlier in the day (08:00 against 10:00), so the node
    // carries d2's submitted mark.
    EXPECT_EQ(w.findNode(QStringLiteral("ydtree_treeid_K_2026-5-3"))->text(0), QStringLiteral("3日[报]"));
    // Here an expense day row does get a node, unlike in the staff member's own report tree.
    EXPECT_NE(w.findNode(QStringLiteral("ydtree_treeid_K_2026-5-4")), nullptr);
    EXPECT_NE(w.findNode(QStringLiteral("ybtree_K_D_20255")), nullptr);
    // The year is part of the month key, so May 2025 and May 2026 stay two nodes.
    EXPECT_NE(w.findNode(QStringLiteral("ybtree_K_D_20265")), nullptr);
    // a daily day lists every report of that day, submitted or not
    w.TreeView1->setCurrentItem(w.findNode(QStringLiteral("ydtree_treeid_K_2026-5-3")));
    w.TreeView1_Click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    // Ordered by time within the day, so d2 comes before d1.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(7), QStringLiteral("d2"));
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(2), QStringLiteral("[未报]"));
    // a year node changes nothing
    w.TreeView1->setCurrentItem(w.findNode(QStringLiteral("ydtree_K_2026")));
    w.TreeView1_Click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    // No current node is a case of its own: it is answered with a message, where a year node is
    // passed over in silence.
    w.TreeView1->setCurrentItem(nullptr);
    w.TreeView1_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法保存"));
}

// On this sheet button 4 saves, 2 approves and 6 submits, which differs from the report windows,
// where 2 creates and 6 approves.
TEST_F(ReviewTest, sheet_saves_approves_and_submits_the_shown_report) {
    // The progress window is faked, so its opening is recorded without its timer running.
    fake("londing");
    report("m1", staff::kMonthlyReport, "2026-01-03 09:00:00", 1, 0);
    exec("server", "update Performance set pcontent='done', context='sum' where id_key='m1'");
    auto& s = sheet("m1");
    EXPECT_EQ(s.reportKey(), QStringLiteral("m1"));
    EXPECT_EQ(s.sections.Text2->toPlainText(), QStringLiteral("done"));
    EXPECT_EQ(s.sections.Text3->toPlainText(), QStringLiteral("sum"));
    s.sections.Text6->setPlainText(QStringLiteral(" 业绩 "));
    s.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value("server", "select pcontent3 from Performance where id_key='m1'").toString(), QStringLiteral("业绩"));
    s.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("审核成功！！！"));
    // The list window is still open from sheet(), so this reads the same window and shows that
    // approving refreshed it.
    EXPECT_EQ(ui::form<cwjswork>().ListView1->topLevelItemCount(), 0);   // approved: out of the default list
    s.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("上报成功！！！"));
    // Over save, approve and submit together the progress window has been opened once.
    EXPECT_EQ(opened, QStringList{QStringLiteral("londing")});
    // a report gone meanwhile: said, not done
    exec("server", "update Performance set delf=1");
    s.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("这份上报已不存在，没有修改任何数据！"));
}

// One expense on a monthly report writes to two tables: a day row per day in Performance, and in
// softworker the expense line, a cash diary container and an entry beneath it.
TEST_F(ReviewTest, monthly_expense_writes_day_rows_container_and_entry_as_one) {
    report("m1", staff::kMonthlyReport, "2026-01-03 09:00:00", 1, 0);
    auto& s = sheet("m1");
    s.Text7->setText(QStringLiteral(" 差旅 "));
    // Two decimal points make it no number. Both refusals must come before the first write, so
    // softworker is still empty after each.
    s.Text8->setText(QStringLiteral("12.3.4"));
    s.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("费用必须是数字！"));
    EXPECT_EQ(rows("select count(*) from softworker"), 0);
    s.Text8->setText(QStringLiteral("120.50"));
    s.st1->setDate(QDate(2026, 2, 2));
    s.st2->setDate(QDate(2026, 1, 30));
    s.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("结束时间不能早于开始时间！"));
    EXPECT_EQ(rows("select count(*) from softworker"), 0);

    // 30 January to 2 February: four day rows, one line, one container, one entry
    s.st1->setDate(QDate(2026, 1, 30));
    s.st2->setDate(QDate(2026, 2, 2));
    s.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
    // The amount is stored as a number, so 120.50 reads back as 120.5, and the name has lost its
    // blanks.
    EXPECT_EQ(value("server", "select pname || '|' || okmoney || '|' || starttime || '|' || overtime from softworker where atype='经费' and pid_key='m1'").toString(),
              QStringLiteral("差旅|120.5|2026-01-30|2026-02-02"));
    // Both ends of the period count: 30 and 31 January, 1 and 2 February. The rows have the daily
    // kind 189576 and point to the report through pid_key.
    const ado::Rows days = db("server").Select("select addtime, pics, money, userid, pcontent from Performance where pid_key='m1' and ok=189576 order by addtime");
    ASSERT_EQ(days.rows.size(), 4u);
    QStringList dates;
    for (const QVariantList& r : days.rows) dates << ui::DateTreeBuilder::dateOf(r.value(0)).toString(QStringLiteral("M-d"));
    EXPECT_EQ(dates, (QStringList{QStringLiteral("1-30"), QStringLiteral("1-31"), QStringLiteral("2-1"), QStringLiteral("2-2")}));
    EXPECT_EQ(days.rows[0].value(1).toString(), QStringLiteral("差旅"));
    EXPECT_EQ(days.rows[0].value(3).toString(), QStringLiteral("u1"));   // the reviewer
    // The container is a top-level row, pid_key 0, that belongs to the reviewer. Entries refer to
    // its id_key, which is why that is read next.
    EXPECT_EQ(rows("select count(*) from softworker where atype='现金日记' and pid_key='0' and pname='员工月上报' and userid='u1'"), 1);
    const QString container = value("server", "select id_key from softworker where atype='现金日记'").toString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from softworker where pid_key='%1' and bz='员工上报管理' and okmoney=120.5 and userid='u1'").arg(container)), 1);
    EXPECT_EQ(s.Adodc1->count(), 1);

    // a second expense reuses the container
    s.Text8->setText(QStringLiteral("8"));
    // Start and end are now the same day, so this expense adds one day row: four from before and
    // one make five.
    s.st2->setDate(QDate(2026, 1, 30));
    s.Command1->click();
    EXPECT_EQ(rows("select count(*) from softworker where atype='现金日记'"), 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from softworker where pid_key='%1'").arg(container)), 2);
    EXPECT_EQ(rows("select count(*) from Performance where pid_key='m1'"), 5);

    // a failure at the last step leaves nothing of the action behind
    execNative("server", "create trigger boom before insert on softworker when new.bz='员工上报管理' begin select raise(abort, 'boom'); end");
    // Taken after the trigger is set and right before the click, so any row left over from the
    // failed action would show.
    const int lines = rows("select count(*) from softworker"), performance = rows("select count(*) from Performance");
    s.Command1->click();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("boom"))) << lastMessage();
    EXPECT_EQ(rows("select count(*) from softworker"), lines);
    EXPECT_EQ(rows("select count(*) from Performance"), performance);
}

// The same reversed dates that a monthly report refuses are accepted here, since no day rows are
// made from them.
TEST_F(ReviewTest, daily_expense_has_no_day_rows_and_a_container_of_its_own) {
    report("d1", staff::kDailyReport, "2026-01-03 09:00:00", 1, 0);
    auto& s = sheet("d1");
    s.Text8->setText(QStringLiteral("5"));
    s.st1->setDate(QDate(2026, 2, 2));
    s.st2->setDate(QDate(2026, 1, 30));   // a daily expense's period is only recorded
    s.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
    EXPECT_EQ(rows("select count(*) from Performance where pid_key='d1'"), 0);
    // The container is found by pname, so daily expenses collect under 员工日上报 and never mix with
    // the monthly 员工月上报.
    EXPECT_EQ(rows("select count(*) from softworker where atype='现金日记' and pname='员工日上报'"), 1);
}

// Ten ticks fill the bar to 100 and the window stays open, so the full bar can be seen; the next
// tick closes it.
TEST_F(ReviewTest, progress_window_closes_itself_on_the_eleventh_tick) {
    auto& w = ui::form<staff::londing>();
    for (int i = 0; i < 10; ++i) w.Timer1_Timer();
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    EXPECT_TRUE(ui::formLoaded<staff::londing>());
    w.Timer1_Timer();
    // Either state is accepted, because the form may still be waiting for its deletion while no
    // event loop runs.
    EXPECT_TRUE(w.isUnloading() || !ui::formLoaded<staff::londing>());
}

} // namespace
