// Tips, company tasks, the notes tree, the operation box and the tool area.
#include "messenger/panel_logic.h"
#include "core/ui/calls.h"
#include "core/ui/form.h"
#include "core/ui/treekeys.h"
#include "messenger_fixture.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/poller.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

// Each tip is a Performance row of the signed-in user with ok 10001 and money still 0. Of the five
// rows t4 belongs to u2 and t5 has ok 1, so three count. They are walked newest first, which makes
// t1 the third.
TEST_F(MessengerTest, tips_next_and_confirm) {
    exec("server", "insert into Performance (id_key, userid, ok, money, pics, addtime) values "
                   "('t1','u1',10001,0,'一','2026-12-01 08:00:00'), ('t2','u1',10001,0,'二','2026-12-02 08:00:00'),"
                   "('t3','u1',10001,0,'三','2026-12-03 08:00:00'), ('t4','u2',10001,0,'别人','2026-12-04 08:00:00'),"
                   "('t5','u1',1,0,'普通','2026-12-05 08:00:00')");
    auto& p = panel();
    EXPECT_EQ(p.cmdNextTip->text(), QStringLiteral("下一条(共3条)"));
    EXPECT_EQ(p.Text2->toPlainText(), QStringLiteral("第1条 创建日期：2026-12-03 08:00:00\n\n三"));
    p.tips->cmdNextTip_Click();
    p.tips->cmdNextTip_Click();
    EXPECT_EQ(p.tm->text(), QStringLiteral("3"));
    EXPECT_TRUE(messages().isEmpty());
    // A third step, from position 3 of 3, goes nowhere: the position and the text stay and only
    // the message tells the user. The two steps before it had to be silent.
    p.tips->cmdNextTip_Click();
    EXPECT_EQ(p.tm->text(), QStringLiteral("3"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已经是最后一条记录！")});
    EXPECT_TRUE(p.Text2->toPlainText().endsWith(QStringLiteral("一")));
    // the shown tip (the oldest) is confirmed by its key; the count is taken again
    p.tips->Command5_Click();
    // group_concat joins the keys of all rows with money 1, so the plain result "t1" also shows
    // that t2 and t3 were left unconfirmed.
    EXPECT_EQ(value("server", "select group_concat(id_key) from Performance where money=1").toString(), QStringLiteral("t1"));
    EXPECT_EQ(p.cmdNextTip->text(), QStringLiteral("下一条(共2条)"));
    EXPECT_EQ(p.tm->text(), QStringLiteral("1"));
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功！！！"));
}

TEST_F(MessengerTest, no_tips_and_a_key_with_a_quote) {
    auto& p = panel();
    EXPECT_EQ(p.Text2->toPlainText(), QStringLiteral("无信息！！！"));
    EXPECT_EQ(p.cmdNextTip->text(), QStringLiteral("下一条(共0条)"));
    p.tips->cmdNextTip_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有记录"));
    p.tips->Command5_Click();
    // The one message is still the one from the next button. Confirming with no tip shown does
    // nothing and says nothing.
    EXPECT_EQ(messages().size(), 1);
    // a key holding a quote confirms that tip alone
    exec("server", "insert into Performance (id_key, userid, ok, money, pics) values ('a'' or ''1''=''1','u1',10001,0,'x'), ('b','u1',10001,0,'y')");
    // The loaded panel found no tips. Unloading it makes the next panel() call build a new one
    // that reads the two rows just inserted.
    ui::unloadAllForms();
    auto& q = panel();
    while (q.tips->Adodc2->currentText(QStringLiteral("id_key")) != QStringLiteral("a' or '1'='1")) q.tips->cmdNextTip_Click();
    // Pasted unescaped between quotes, this key would turn the condition into id_key='a' or
    // '1'='1' and confirm both rows. The expected count of 1 rules that out. The loop before it is
    // needed because the rows have no addtime to fix which comes first.
    q.tips->Command5_Click();
    EXPECT_EQ(count("server", "select count(*) from Performance where money=1"), 1);
}

// A task done on its due date is on time; before or after it is not.
TEST_F(MessengerTest, company_task_completion) {
    // The clock is held at 2026-12-16, so the cases are due today, tomorrow and yesterday. The
    // note ends with the day of completion, not the due date: the task due on the 17th still reads
    // 2026-12-16. The last case also carries a time part.
    const struct { const char* due; const char* note; } cases[] = {
        {"2026-12-16", "按时完成:2026-12-16"}, {"2026-12-17", "没按时完成:2026-12-16"}, {"2026-12-15 00:00:00", "没按时完成:2026-12-16"}};
    for (const auto& c : cases) {
        exec("server", QStringLiteral("delete from Performance"));
        exec("server", QStringLiteral("insert into Performance (ptype, pname, State, lj, zhangtao, enddate, delf, addtime) values "
                                      "('公司任务发布','任务','否','u1','A','%1',0,'2026-12-01')").arg(QString::fromUtf8(c.due)));
        // Every case needs a panel loaded after its row was inserted. Without the unload, the
        // panel of the previous case would be reused.
        ui::unloadAllForms();
        auto& p = panel();
        // The panel takes the current time from this replaceable function. It has to be set before
        // the completion click, or the result would depend on the day the test runs.
        p.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); };
        ASSERT_EQ(p.tasks()->count(), 1);
        p.companyTasks->Command10_Click();
        // One string checks all four columns written by the completion. The insert names no
        // userid, so the u1 at the end comes from the click.
        EXPECT_EQ(value("server", "select State || '|' || month2 || '|' || pcontent2 || '|' || userid from Performance").toString(),
                  QStringLiteral("完成|2026-12-16|") + QString::fromUtf8(c.note) + QStringLiteral("|u1"));
        EXPECT_EQ(p.tasks()->count(), 0);
        EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
    }
}

// No value means the two marks were not found in the right order; an empty string means they were
// found with nothing between them. The last case depends on that difference, since an empty
// optional would not equal QString().
TEST(ExtractLink, cuts_between_href_and_target) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"<a href=\"http://x.cn/q?id=1\" target=\"_blank\">券</a>", QStringLiteral("http://x.cn/q?id=1")},
        {"http://x.cn/q?id=1", std::nullopt},                 // no href
        {"<a href=\"http://x.cn\">", std::nullopt},           // no target
        {"target <a href=\"x\">", std::nullopt},              // target before href
        {"href=\"\" target", QString()},                       // nothing between
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(messenger::extractLink(QString::fromUtf8(text)), want) << text;
}

TEST_F(MessengerTest, operation_box_copy_and_extract) {
    auto& p = panel();
    p.Text5->setPlainText(QStringLiteral("  <a href=\"http://x.cn/q\" target=\"_blank\">  "));
    p.notes->Command11_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("  <a href=\"http://x.cn/q\" target=\"_blank\">  "));
    // Extraction replaces the whole text of the box with the address, dropping the tag and the
    // blanks around it. The copy just before kept those blanks.
    p.notes->Command4_Click();
    EXPECT_EQ(p.Text5->toPlainText(), QStringLiteral("http://x.cn/q"));
    // The box now holds the bare address, which has no href, so a second extraction is refused.
    p.notes->Command4_Click();
    p.Text5->setPlainText(QStringLiteral("   "));
    p.notes->Command11_Click();
    // Exactly three messages in this order: the copy, the refused second extraction and the
    // refused blank text. The extraction that worked shows no message.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("复制到粘贴成功！"), QStringLiteral("原信息错误，无法完成此功能！"),
                                       QStringLiteral("操作信息不能为空！")}));
}

TEST_F(MessengerTest, notes_tree_shows_entry_texts) {
    exec("cloud", "insert into Performance (id, ptype, userid, title, addtime) values (501, '网络存储-工作信息', 'u1', '工作', '2026-01-01')");
    exec("cloud", "insert into Performance (id, pid, userid, title, pcontent, addtime) values (502, 501, 'u1', '条目', '内容', '2026-01-02')");
    auto& p = panel();
    QTreeWidgetItem* root = p.TreeView3->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("信息管理中心"));
    // The marker text shows whether a click writes to the box. The root is no entry, so clicking
    // it must leave "keep" in place.
    p.Text5->setPlainText(QStringLiteral("keep"));
    p.TreeView3->setCurrentItem(root);
    p.notes->TreeView3_Click();
    EXPECT_EQ(p.Text5->toPlainText(), QStringLiteral("keep"));
    // The node key ends in the id of the row, here 502, the entry stored under folder 501 through
    // its pid.
    QTreeWidgetItem* entry = ui::findNode(p.TreeView3, QStringLiteral("xxtree_treepid_K_502"));
    ASSERT_TRUE(entry);
    p.TreeView3->setCurrentItem(entry);
    p.notes->TreeView3_Click();
    EXPECT_EQ(p.Text5->toPlainText(), QStringLiteral("内容"));
}

// Folder and link added through the prompts; a link opens only as a web address.
TEST_F(MessengerTest, tool_area_add_and_open) {
    QStringList opened;
    // Addresses are collected instead of being handed to a real browser, and returning true
    // reports them as opened.
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(); return true; });
    auto& p = panel();
    p.links->Picture2_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择节点!!!"));
    p.TreeView2->setCurrentItem(p.TreeView2->topLevelItem(0));
    // Answers are queued before the click that asks for them. Adding under the root takes one, the
    // folder name; adding on a folder or on a link takes two, name and address. Blanks around both
    // are cut.
    answerInput(QStringLiteral(" 常用 "));
    p.links->Picture2_Click();
    QTreeWidgetItem* folder = p.TreeView2->topLevelItem(0)->child(0);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->text(0), QStringLiteral("常用"));
    EXPECT_TRUE(p.TreeView2->topLevelItem(0)->isExpanded());
    p.TreeView2->setCurrentItem(folder);
    answerInput(QStringLiteral("站点"));
    answerInput(QStringLiteral(" http://shop.example/a?b=1 "));
    p.links->Picture2_Click();
    // The folder is looked up in the tree again after each add, so the test does not rely on the
    // earlier item pointer surviving it.
    folder = p.TreeView2->topLevelItem(0)->child(0);
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_TRUE(folder->isExpanded());
    // a sibling added on the link, holding something that is no web address
    p.TreeView2->setCurrentItem(folder->child(0));
    answerInput(QStringLiteral("本地"));
    answerInput(QStringLiteral("file:///etc/passwd"));
    p.links->Picture2_Click();
    folder = p.TreeView2->topLevelItem(0)->child(0);
    ASSERT_EQ(folder->childCount(), 2);
    // Three rows are stored: the folder, the web link and its sibling. The file address is
    // therefore accepted when added and refused only when clicked.
    EXPECT_EQ(count("cloud", "select count(*) from softworker where atype='工具区' and userid='u1'"), 3);
    for (int i = 0; i < 2; ++i) {
        p.TreeView2->setCurrentItem(folder->child(i));
        p.links->TreeView2_Click();
    }
    p.TreeView2->setCurrentItem(folder);   // a folder opens nothing
    p.links->TreeView2_Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://shop.example/a?b=1")});
    // the link that is no web address is told, not dropped
    EXPECT_TRUE(messages().contains(QStringLiteral("“file:///etc/passwd”不是 http 或 https 网址，无法打开。"))) << lastMessage();
    // The opener refers to the local list, so it is reset before that list goes out of scope.
    browser::setDesktopOpener({});
}

TEST_F(MessengerTest, picture_button_gates) {
    QStringList opened;
    browser::setDesktopOpener([&](const QUrl& u) { opened << u.toString(); return true; });
    core::settings().setValue(QStringLiteral("messenger/clock_in_page"), QStringLiteral("http://oa.test/admin/pic/pic/dk.asp"));
    core::Session& s = core::session();
    s.UserRole = QStringLiteral("员工");
    // The ampersand is there for the query string further down: it must arrive as A%26B, or it
    // would end the first parameter early.
    s.CurrentAccountSet = QStringLiteral("A&B");
    auto& p = panel();
    p.company->Image10_Click();
    QTest::mouseClick(p.Image15, Qt::LeftButton);
    QTest::mouseClick(p.Image2, Qt::LeftButton);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("调用浏览器错误！"), QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员"),
                                       QStringLiteral("登录失败，您未了开通此功能！")}));
    EXPECT_EQ(shown.front().title, QStringLiteral("错误："));
    EXPECT_FALSE(ui::anyLoaded({QStringLiteral("system")}));
    // the administrator gets the settings window, and the panel waits for it
    s.UserRole = QStringLiteral("BOSS");
    QTest::mouseClick(p.Image15, Qt::LeftButton);
    const ui::FormBase* settings = ui::formClass(QStringLiteral("system"))(false);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->windowModality(), Qt::ApplicationModal);
    // Still the three refusals from before: the administrator passes the gate without a message.
    EXPECT_EQ(messages().size(), 3);
    QTest::mouseClick(p.Image11, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://oa.test/admin/pic/pic/dk.asp?corvaneuser=A%26B&shjianame=u1&xiangmu=P")});
    // a desktop that opens the boss page not: the panel's own box, and only it
    s.SiteKeywords = QStringLiteral("http://oa.test");
    browser::setDesktopOpener([](const QUrl&) { return false; });
    shown.clear();
    p.company->Image10_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("调用浏览器错误！")});
    browser::setDesktopOpener({});
}

// The notification area's events: the busy guard while an order window is
// open, and only a left double click restores.
TEST_F(MessengerTest, tray_events_and_the_busy_guard) {
    auto& p = panel();
    p.show();
    p.hide();
    ui::FormBase standIn;
    const ui::FormAccess saved = ui::formClass(QStringLiteral("server"));
    ui::registerFormClass(QStringLiteral("server"), [&](bool) { return &standIn; });
    p.trayEvent(515);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("当主窗口，有程序在活动！无法打开本程序！")});
    ui::registerFormClass(QStringLiteral("server"), saved);
    // Neither of these events shows the panel. The final count of one message also shows that they
    // and the successful restore said nothing.
    for (int m : {514, 517}) p.trayEvent(m);
    EXPECT_FALSE(p.isVisible());
    p.trayEvent(515);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(messages().size(), 1);
}
