// Work reports: the date trees, once a day per kind, save and approve, and the
// member window's submitted monthly reports.
#include "core/ui/datetree.h"
#include "staff/staff_common.h"
#include "staff/work_reports.h"
#include "staff_fixture.h"
#include "support/list_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>

using staff::ReportWindow;
using staff::user_work;
using staff::user_work1;
using staff::user_work2;

namespace {

// Seeds reports directly and drives the report windows by node key. In Performance, the ok column
// holds the kind of report, Credit marks approval and tflag marks submission.
class ReportsTest : public StaffTest {
protected:
    // The caller chooses id_key, so the node can be found again through day(). By default a report
    // is unapproved, unsubmitted and has pid_key "0", meaning it belongs to no other row. The
    // first argument fills both %1 places, so key m1 gets the text "plan m1".
    void report(const char* key, const char* user, int ok, const char* addtime, int credit = 0, int tflag = 0, const char* pidKey = "0") {
        exec("cloud", QStringLiteral("insert into Performance (id_key, userid, ok, addtime, Credit, tflag, pid_key, pics, pcontent) "
                                     "values ('%1','%2',%3,'%4',%5,%6,'%7','plan %1',' ')")
                          .arg(QString::fromUtf8(key), QString::fromUtf8(user))
                          .arg(ok)
                          .arg(QString::fromUtf8(addtime))
                          .arg(credit)
                          .arg(tflag)
                          .arg(QString::fromUtf8(pidKey)));
    }
    static QString day(const QString& key) { return QStringLiteral("ybtree_treeid_K_") + key; }
    // The handler is called by hand after the node is made current. A missing node ends this
    // helper only; the calling test records the failure and carries on.
    void click(ReportWindow& w, const QString& key) {
        QTreeWidgetItem* n = w.findNode(key);
        ASSERT_NE(n, nullptr) << key;
        w.TreeView1->setCurrentItem(n);
        w.TreeView1_Click();
    }
};

// Of the seven reports, a and c alone earn a day node in the daily window; each of the others
// breaks one condition.
TEST_F(ReportsTest, tree_by_year_month_and_day_from_the_viewers_date) {
    report("a", "u1", staff::kDailyReport, "2015-05-03 09:00:00", 1);
    report("b", "u1", staff::kDailyReport, "2015-05-03 10:00:00");      // the same day: no node
    report("c", "u1", staff::kDailyReport, "2016-05-12 09:00:00");
    report("d", "u1", staff::kMonthlyReport, "2016-06-01 09:00:00");    // another kind
    report("e", "u2", staff::kDailyReport, "2016-06-02 09:00:00");      // another owner
    report("f", "u1", staff::kDailyReport, "2016-06-03 09:00:00", 0, 0, "m1");   // an expense day row
    report("g", "u1", staff::kDailyReport, "2014-01-01 09:00:00");      // before rjdate
    // The viewer's rjdate is the lower bound of the tree, so the 2014 report falls out and two
    // year nodes remain.
    exec("server", "update buser set rjdate='2015-01-01' where UserId='u1'");
    auto& w = ui::form<user_work1>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("上报目录"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("2015年"));
    // The day's node takes its key and its mark from the first report of that day: a is approved,
    // hence [审], and b gets no node of its own.
    EXPECT_EQ(w.findNode(day("a"))->text(0), QStringLiteral("3日[审]"));
    EXPECT_EQ(w.findNode(day("b")), nullptr);
    // Month keys join year and month without padding, so May 2016 is 2016 followed by 5.
    EXPECT_EQ(w.findNode(QStringLiteral("ybtree_K_D_20165"))->text(0), QStringLiteral("5月"));
    for (const char* gone : {"d", "e", "f", "g"}) EXPECT_EQ(w.findNode(day(QString::fromLatin1(gone))), nullptr) << gone;
    // the monthly window shows the monthly one
    auto& m = ui::form<user_work2>();
    EXPECT_NE(m.findNode(day("d")), nullptr);
    EXPECT_EQ(m.findNode(day("a")), nullptr);
}

// Shown and focused, the tree has no chosen node until one is clicked; the
// texts are stored with the line ends typed.
TEST_F(ReportsTest, a_shown_tree_has_no_chosen_node_until_one_is_clicked) {
    auto& w = ui::form<user_work1>();
    w.show();
    w.activateWindow();
    // Qt item views can make their first item current when they gain focus. The window must not
    // take that for a choice, or button 2 would create a report nobody asked for.
    w.TreeView1->setFocus(Qt::TabFocusReason);
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您没有选择节点!!!")});
    EXPECT_EQ(count("cloud", "select count(*) from Performance"), 0);
    mouse::click(w.TreeView1, w.TreeView1->topLevelItem(0));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!"));
    const QString key = value("cloud", "select id_key from Performance").toString();
    // A real mouse click needs the node to be visible, so its year and month have to be open
    // first.
    w.TreeView1->expandAll();
    mouse::click(w.TreeView1, w.findNode(day(key)));
    EXPECT_EQ(w.sections.id_key->text(), key);
    // The text box keeps lines without their \r, so saving has to put the \r\n back for the stored
    // text to match.
    w.sections.Text2->setPlainText(QStringLiteral("第一行\r\n第二行"));
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value("cloud", "select pcontent from Performance").toString(), QStringLiteral("第一行\r\n第二行"));
}

// Follows one report through its life: created, refused a second time, loaded, saved, approved and
// finally deleted behind the window's back.
TEST_F(ReportsTest, once_a_day_per_kind_then_load_save_and_approve) {
    auto& w = ui::form<user_work1>();
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择节点!!!"));
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Toolbar1_ButtonClick(2);
    // The root is chosen again so that the second press is refused because of today's report and
    // not for want of a node.
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(messages().mid(messages().size() - 2), (QStringList{QStringLiteral("ok!!!!"), QStringLiteral("已经存在可以直接编辑!!!")}));
    EXPECT_EQ(count("cloud", "select count(*) from Performance where ok=189576 and userid='u1'"), 1);
    // A new report starts with today's flag, a single blank as pcontent, and neither approval nor
    // submission.
    EXPECT_EQ(value("cloud", "select dateflag || '|' || pcontent || '|' || Credit || '|' || tflag from Performance").toString(),
              staff::todayFlag() + QStringLiteral("| |0|0"));
    // a monthly report of the same day is not blocked by the daily one
    auto& m = ui::form<user_work2>();
    m.TreeView1->setCurrentItem(m.TreeView1->topLevelItem(0));
    m.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!"));

    const QString key = value("cloud", "select id_key from Performance where ok=189576").toString();
    // After creating, the current month is left open so that the new day can be seen. The key is
    // built from unpadded numbers, as the tree does it.
    EXPECT_TRUE(w.findNode(QStringLiteral("ybtree_K_D_") + QString::number(QDate::currentDate().year()) +
                           QString::number(QDate::currentDate().month()))
                    ->isExpanded());
    // saving before a day is picked is refused
    w.Toolbar1_ButtonClick(4);
    // Creating a report does not load it, so there is still no key to save under.
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法保存"));
    click(w, day(key));
    EXPECT_EQ(w.sections.id_key->text(), key);
    EXPECT_EQ(w.sections.Text2->toPlainText(), QStringLiteral(" "));
    // Saving trims: "  计划 " becomes "计划" and blank texts become empty. They must be stored as ''
    // and not NULL, since one NULL would turn the whole joined value below into NULL.
    w.sections.Text1->setPlainText(QStringLiteral("  计划 "));
    w.sections.Text4->setPlainText(QStringLiteral("   "));
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value("cloud", QStringLiteral("select pics || '|' || pname || '|' || pcontent from Performance where id_key='%1'").arg(key)).toString(),
              QStringLiteral("计划||"));
    EXPECT_FALSE(value("cloud", QStringLiteral("select updatetime from Performance where id_key='%1'").arg(key)).toString().isEmpty());
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("上报审核成功！！！"));
    EXPECT_TRUE(w.findNode(day(key))->text(0).endsWith(QStringLiteral("日[审]")));
    // a report gone meanwhile: said, not "saved"
    exec("cloud", "update Performance set delf=1");
    click(w, day(key));
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("这份上报已不存在，没有保存任何内容！"));
}

// Each seeded report differs from m1 in one respect: m2 is not submitted and d1 is a daily one, so
// m1 alone may appear.
TEST_F(ReportsTest, member_window_shows_only_submitted_monthly_reports) {
    report("m1", "u2", staff::kMonthlyReport, "2026-11-01 09:00:00", 0, 1);
    report("m2", "u2", staff::kMonthlyReport, "2026-12-01 09:00:00", 0, 0);   // not submitted
    report("d1", "u2", staff::kDailyReport, "2026-11-02 09:00:00", 0, 1);
    ui::form<user_work>();
    EXPECT_EQ(lastMessage(), staff::kNoMember);
    ui::unloadAllForms();
    pick(QStringLiteral("u2"));
    auto& w = ui::form<user_work>();
    EXPECT_NE(w.findNode(day("m1")), nullptr);
    EXPECT_EQ(w.findNode(day("m2")), nullptr);
    EXPECT_EQ(w.findNode(day("d1")), nullptr);
    click(w, day("m1"));
    EXPECT_EQ(w.sections.Text1->toPlainText(), QStringLiteral("plan m1"));
    w.Toolbar1_ButtonClick(6);
    // Approving an approved report again is accepted with the same message, and the mark is not
    // added twice.
    click(w, day("m1"));
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(messages().mid(messages().size() - 2), (QStringList(2, QStringLiteral("上报审核成功！！！"))));
    EXPECT_EQ(w.findNode(day("m1"))->text(0), QStringLiteral("1日[审]"));
    // creating for the member: once a day, not shown (not submitted)
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!"));
    // Seeded rows have no dateflag, so asking for one counts just the report created by the
    // button. The kind 189573 is the monthly one.
    EXPECT_EQ(count("cloud", "select count(*) from Performance where userid='u2' and ok=189573 and dateflag is not null"), 1);
}

} // namespace
