/*
 * Follows user accounts through their administration windows: creation, rights, password change,
 * screen lock, paged lists and the login log. Input goes through the widgets, and results are read
 * from the buser table, the messages and the refilled lists. Windows hand data to each other
 * through core::session(), so a test sets the picked user, the current user or the shop list there
 * before it creates the window that reads it. A loaded form is returned again by ui::form, so
 * later steps build on earlier ones and cannot be reordered freely.
 */
#include <QGroupBox>
#include "admin/usergl.h"
#include "admin/usergl_add.h"
#include "admin/usergl_qx.h"
#include "admin/usergluser.h"
#include "admin/userallqx.h"
#include "admin/userlogin.h"
#include "admin/userpwd.h"
#include "admin/mydj.h"
#include "admin_fixture.h"
#include "core/settings.h"
#include "platform/ado/datagrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class AdminUsersTest : public AdminTest {};

// Carries one account through its whole life, each stage using the row the stage before it left in
// buser.
TEST_F(AdminUsersTest, new_user_gets_rights_changes_password_and_signs_in) {
    // Must be set before the add window opens, because that window fills its password box from it.
    core::settings().setValue(QStringLiteral("admin/default_password"), QStringLiteral("135790"));
    auto& list = ui::form<admin::usergluser>();
    // With no records the page number still starts at 1 while the page count is 0.
    EXPECT_EQ(list.Command3->text(), QStringLiteral("共0条记录 当前页:1 / 0"));
    list.findChild<QAction*>(QStringLiteral("Toolbar1_Button2"))->trigger();
    // Checked before ui::form is called, as that call would create a missing window itself and
    // hide a button that opened nothing.
    ASSERT_TRUE(ui::formLoaded<admin::usergl_add>());
    auto& add = ui::form<admin::usergl_add>();
    EXPECT_EQ(add.Text2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(add.Text2->text(), QStringLiteral("135790"));

    add.Text1->setText(QStringLiteral("  "));
    add.Text3->setText(QStringLiteral("张三"));
    add.Command1->click();
    // A name made only of blanks counts as empty.
    EXPECT_EQ(lastMessage(), QStringLiteral("用户名不能为空!!!"));

    add.Text1->setText(QStringLiteral(" zhang "));
    shop(add.TreeView1, 3)->setCheckState(0, Qt::Checked);
    add.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("用户创建功！！！！"));
    // The name was typed with blanks around it and is found here without them. Shop 3 is stored as
    // "3,0", the granted numbers followed by a closing 0. The department is still the "请选择"
    // prompt, which this window accepts. isnull keeps a missing Status from making the whole
    // joined text null.
    EXPECT_EQ(value("server", "select shopqx || '|' || departname || '|' || zhangtao || '|' || isnull(Status,'') from buser where UserId='zhang'").toString(),
              QStringLiteral("3,0|请选择部门|甲账套|"));
    EXPECT_TRUE(canSignIn(QStringLiteral("zhang"), QStringLiteral("135790")));
    // The password must not be in the table as typed, although it signs in.
    EXPECT_EQ(count("server", "select count(*) from buser where UserPassword='135790'"), 0);
    EXPECT_TRUE(add.Text1->text().isEmpty());
    EXPECT_TRUE(checkedShops(add.TreeView1).isEmpty());   // tree rebuilt
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);     // list refilled

    // the same name again is refused while the first is live
    add.Text1->setText(QStringLiteral("zhang"));
    add.Text3->setText(QStringLiteral("张三"));
    add.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！ 存在此用户 ！!"));
    EXPECT_EQ(count("server", "select count(*) from buser where UserId='zhang'"), 1);

    // rights over the list's double click
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
    list.ListView1_DblClick();
    const int num = count("server", "select usernum from buser where UserId='zhang'");
    // The double click hands the user over by usernum, and the rights window created next loads
    // that row.
    EXPECT_EQ(core::session().PickedUserNum, QString::number(num));
    auto& qx = ui::form<admin::usergl_qx>();
    EXPECT_EQ(qx.Text1->text(), QStringLiteral("zhang"));
    // An empty column shows as empty text, not as the first entry of the pick list.
    EXPECT_EQ(qx.Combo5->currentText(), QString());   // rights columns still empty
    EXPECT_EQ(checkedShops(qx.TreeView1), QStringList{QStringLiteral("3")});
    qx.Combo1->setEditText(QStringLiteral("发货部"));
    qx.Combo2->setEditText(QStringLiteral("经理"));
    qx.Combo3->setEditText(QStringLiteral("发货"));
    qx.Combo4->setEditText(QStringLiteral("3.0"));
    qx.Combo5->setEditText(QStringLiteral("审核通过"));
    qx.zt->setEditText(QStringLiteral("开通"));
    qx.waiwnag->setEditText(QStringLiteral("关闭"));
    qx.neiwang->setEditText(QStringLiteral("开通"));
    shop(qx.TreeView1, 7)->setCheckState(0, Qt::Checked);
    qx.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功操作！！！"));
    // Checks that each box reaches its own column: Combo1 goes to userstype and Combo2 to
    // Rolename, the reverse of their order in this query, and waiwnag is the one "关闭" in netok2.
    // Shop 7 joins shop 3 before the closing 0.
    EXPECT_EQ(value("server", QStringLiteral("select Rolename||'|'||userstype||'|'||bumen||'|'||userver||'|'||Status||'|'||netok1||'|'||netok2||'|'||netok3||'|'||shopqx "
                                            "from buser where usernum=%1").arg(num)).toString(),
              QStringLiteral("经理|发货部|发货|3.0|审核通过|开通|关闭|开通|3,7,0"));

    // the list selects the handed-over user whenever it refills his page
    list.ListView1->setCurrentItem(nullptr);
    // The selection was cleared just before, so the row found selected afterwards can only come
    // from the refill, which looks for the user in PickedUserNum.
    list.addXX();
    ASSERT_NE(list.ListView1->currentItem(), nullptr);
    EXPECT_EQ(list.ListView1->currentItem()->text(0), QStringLiteral("zhang"));

    // the user changes his own password; the sign-in sees the new one
    core::session().CurrentUserId = QStringLiteral("zhang");
    auto& pwd = ui::form<admin::userpwd>();
    EXPECT_EQ(pwd.u->title(), QStringLiteral("用户名称：zhang"));
    pwd.Text1->setText(QStringLiteral("135790"));
    // The quote checks that the new password survives the trip through SQL.
    pwd.Text2->setText(QStringLiteral("n3w'pass"));
    pwd.Text3->setText(QStringLiteral("n3w'pass"));
    pwd.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("密码在线更新成功！！！"));
    EXPECT_TRUE(canSignIn(QStringLiteral("zhang"), QStringLiteral("n3w'pass")));
    // The old password must stop working, or the change would only have added a second way in.
    EXPECT_FALSE(canSignIn(QStringLiteral("zhang"), QStringLiteral("135790")));
    EXPECT_FALSE(value("server", "select updatetime from buser where UserId='zhang'").toString().isEmpty());
}

// Starts from a user who has shop 13 only, so a loose match on the digit 3 would show up as a
// second checked shop.
TEST_F(AdminUsersTest, rights_editor_cases) {
    const int num = addUser(QStringLiteral("li"), QStringLiteral("x"), QStringLiteral("shopqx, Rolename"), QStringLiteral("'13,0', '经理'"));
    core::session().PickedUserNum = QString::number(num);
    auto& qx = ui::form<admin::usergl_qx>();
    EXPECT_EQ(checkedShops(qx.TreeView1), QStringList{QStringLiteral("13")});
    EXPECT_EQ(admin::findNode(qx.TreeView1, QStringLiteral("bktree_boot"))->text(0), QStringLiteral("li 所拥有的权限"));
    // the shop tree is wide enough to read its nodes beside the form
    qx.show();
    QTreeWidgetItem* boot = admin::findNode(qx.TreeView1, QStringLiteral("bktree_boot"));
    EXPECT_GE(qx.TreeView1->viewport()->width(),
              qx.TreeView1->fontMetrics().horizontalAdvance(boot->text(0)) + qx.TreeView1->indentation() + 30);

    // "请选择" is refused and nothing is stored
    qx.Combo1->setEditText(QStringLiteral("请选择"));
    qx.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择部门"));
    // The update time is still null, which shows that the refusal came before the row was written.
    EXPECT_TRUE(value("server", QStringLiteral("select updatetime from buser where usernum=%1").arg(num)).isNull());

    // a typed department and state are stored as typed; the list stays 13,0; the pick lists keep each entry once
    qx.Combo1->setEditText(QStringLiteral("仓库 ' 组"));
    qx.Combo5->setEditText(QStringLiteral("无限制"));
    qx.Command1->click();
    // Saves a second time on purpose: if refilling the pick lists appended without clearing them,
    // their counts below would grow.
    qx.Command1->click();
    EXPECT_EQ(value("server", QStringLiteral("select userstype||'|'||Status||'|'||shopqx from buser where usernum=%1").arg(num)).toString(),
              QStringLiteral("仓库 ' 组|无限制|13,0"));
    // The count of 4 also shows that the typed department was stored without being added to the
    // choices.
    EXPECT_EQ(qx.Combo1->count(), 4);   // 销售部 发货部 售后部 财务部
    EXPECT_EQ(qx.Combo2->count(), 2);

    // unchecking every shop stores "0"
    shop(qx.TreeView1, 13)->setCheckState(0, Qt::Unchecked);
    qx.Command1->click();
    // The closing 0 is written even with no shop granted, so the column is never left empty.
    EXPECT_EQ(value("server", QStringLiteral("select shopqx from buser where usernum=%1").arg(num)).toString(), QStringLiteral("0"));

    // a user that is gone: nothing changed, and no success claimed
    exec("server", QStringLiteral("delete from buser where usernum=%1").arg(num));
    // Earlier saves succeeded, and their messages would make the next check fail.
    shown.clear();
    qx.Command1->click();
    EXPECT_FALSE(messages().contains(QStringLiteral("成功操作！！！")));
    EXPECT_EQ(lastMessage(), QStringLiteral("没有找到此用户，未作任何修改！"));
    // With the row gone the name part is empty, leaving only the blank and the fixed text.
    EXPECT_EQ(admin::findNode(qx.TreeView1, QStringLiteral("bktree_boot"))->text(0), QStringLiteral(" 所拥有的权限"));
}

// Tests the order of the checks as well as the checks. In the second case the old password is
// wrong and the new ones also differ, and the old password is what gets reported. Only with the
// right one, in the third case, does the mismatch come up.
TEST_F(AdminUsersTest, own_password_refusals_in_order) {
    addUser(QStringLiteral("boss"), QStringLiteral("right"));
    auto& pwd = ui::form<admin::userpwd>();
    struct Case { const char* old; const char* n1; const char* n2; const char* msg; };
    for (const Case& c : {Case{"", "a", "a", "信息不能为空！！！"}, Case{"wrong", "a", "b", "原密码错误"},
                          Case{"right", "a", "b", "两次密码不一样。"}}) {
        pwd.Text1->setText(QString::fromUtf8(c.old));
        pwd.Text2->setText(QString::fromUtf8(c.n1));
        pwd.Text3->setText(QString::fromUtf8(c.n2));
        pwd.Command1->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.msg)) << c.old;
    }
    EXPECT_EQ(shown.back().kind, msg::Kind::Warning);
    EXPECT_EQ(shown.back().title, msg::programTitle());  // the program's title, never the binary's name
    // After three refusals the original password must still sign in.
    EXPECT_TRUE(canSignIn(QStringLiteral("boss"), QStringLiteral("right")));
}

// Goes through the ways of not getting out (no account row, a wrong password, closing the window)
// before the one that works.
TEST_F(AdminUsersTest, lock_screen_unlocks_only_with_the_password) {
    auto& lock = ui::form<admin::mydj>();
    EXPECT_EQ(lock.Text1->text(), QStringLiteral("******"));
    lock.Command1->click();   // no row for the user: nothing happens, still locked
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(ui::formLoaded<admin::mydj>());
    addUser(QStringLiteral("boss"), QStringLiteral("pw"));
    // Pads the stored value with blanks and puts it in lower case. The unlock below must still
    // succeed, so the comparison has to ignore both.
    exec("server", "update buser set UserPassword=' ' || lower(UserPassword) || ' '");
    // The box still holds the six asterisks it opened with, and they are tested like any other
    // wrong password.
    lock.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("原密码错误"));
    lock.close();                                   // refused
    EXPECT_TRUE(ui::formLoaded<admin::mydj>());
    // Blanks around the typed password are ignored too.
    lock.Text1->setText(QStringLiteral(" pw "));
    lock.Command1->click();
    EXPECT_FALSE(ui::formLoaded<admin::mydj>());
}

TEST_F(AdminUsersTest, lists_page_by_27_and_clock_in_takes_the_checked_row) {
    // The minute of addtime is the loop number padded to two digits, so u29 is the newest. Thirty
    // rows at 27 a page give two pages, the second with 3 rows.
    for (int i = 0; i < 30; ++i)
        exec("server", QStringLiteral("insert into buser (UserId, id_key, usertype, zhangtao, xiangmu, delf, addtime) "
                                      "values ('u%1', 'k%1', '系统用户', '甲账套', '甲项目', 0, '2026-01-01 10:%2:00')")
                           .arg(i).arg(i, 2, 10, QLatin1Char('0')));
    // Neither of these may count in the first list, whose total stays at 30.
    exec("server", "insert into buser (UserId, usertype, zhangtao) values ('friend', '我的好友', '甲账套'), ('other', '系统用户', '乙账套')");
    auto& list = ui::form<admin::usergluser>();
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 27);
    EXPECT_EQ(list.ListView1->topLevelItem(0)->text(0), QStringLiteral("u29"));   // newest first
    EXPECT_EQ(list.Command3->text(), QStringLiteral("共30条记录 当前页:1 / 2"));
    list.Command2->click();
    list.Command7->click();   // past the last page: stays
    EXPECT_EQ(list.Command3->text(), QStringLiteral("共30条记录 当前页:2 / 2"));
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 3);
    // a category with no user empties the list and keeps the page numbers
    list.TreeView1->setCurrentItem(admin::findNode(list.TreeView1, QStringLiteral("bktree_treepid_K_我的好友")));
    exec("server", "delete from buser where usertype='我的好友'");
    // Selecting an item in code does not emit itemClicked, so the signal is sent by hand. The
    // category's only user was deleted just before, so the click finds it empty.
    emit list.TreeView1->itemClicked(admin::findNode(list.TreeView1, QStringLiteral("bktree_treepid_K_我的好友")), 0);
    EXPECT_EQ(list.Command3->text(), QStringLiteral("共0条记录 当前页:2 / 2"));
    EXPECT_EQ(admin::findNode(list.TreeView1, QStringLiteral("bktree_treepid_K_旧类")), nullptr);

    // staff list: at most 20 rows; 打卡 with one checked row hands that row over
    QString opened;
    // Stands in for the clock-in window and notes which key the staff list reports at the moment
    // of opening.
    ui::registerWindow(QStringLiteral("user_dk2"), [&] { opened = ui::form<admin::usergl>().selectedIdKey(); });
    auto& staff = ui::form<admin::usergl>();
    ASSERT_EQ(staff.ListView1->topLevelItemCount(), 20);
    EXPECT_TRUE(staff.buttons[3]->isEnabled());
    EXPECT_TRUE(staff.buttons[7]->isEnabled());    // the work-submission window is built
    // Toolbar numbers count from 1 and the buttons array from 0, so 4 here is buttons[3]. No row
    // is checked yet, which is refused.
    staff.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择订单！！！  "));
    staff.ListView1->setCurrentItem(staff.ListView1->topLevelItem(0));
    // The current row is 0 and the checked one is 5; the check mark decides which row is handed
    // over.
    staff.ListView1->topLevelItem(5)->setCheckState(0, Qt::Checked);
    staff.buttons[3]->trigger();
    EXPECT_EQ(opened, staff.ListView1->topLevelItem(5)->text(7));
    EXPECT_EQ(staff.selectedUserId(), staff.ListView1->topLevelItem(5)->text(0));
    staff.ListView1->topLevelItem(6)->setCheckState(0, Qt::Checked);
    // Emptied so that a key left from the earlier opening cannot pass for a new one.
    opened.clear();
    staff.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("只能选择一个！！！  "));
    EXPECT_TRUE(opened.isEmpty());
    staff.Toolbar1_ButtonClick(8);   // absent window: nothing happens
}

TEST_F(AdminUsersTest, own_shop_rights_and_login_log) {
    // Set before the window is created, which draws its check marks from this list.
    core::session().UserShopList = QStringLiteral("3,7,0");
    auto& own = ui::form<admin::userallqx>();
    EXPECT_EQ(checkedShops(own.TreeView1), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(admin::findNode(own.TreeView1, QStringLiteral("bktree_boot"))->checkState(0), Qt::Checked);
    // "13,0" contains the characters "3,", so the test for a shop must compare whole entries and
    // not search the text.
    EXPECT_FALSE(admin::shopGranted(QStringLiteral("13,0"), QStringLiteral("3")));

    exec("server", "insert into userip (userid, dotype, logtype, ip, addtime) values "
                   "('boss', '网络登录成功!!!', '登录日志', '10.0.0.5', '2026-01-02 08:00:00'), "
                   "('boss', '本地重新登录退出!!!', '登录日志', '10.0.0.5', '2026-01-03 08:00:00'), "
                   "('boss', '数据更新', '数据更新', '', '2026-01-04 08:00:00'), "
                   "('other', '网络登录成功!!!', '登录日志', '10.0.0.6', '2026-01-05 08:00:00')");
    auto& log = ui::form<admin::userlogin>();
    // Of four rows two remain: the data update has another logtype, and the last row belongs to
    // another user.
    ASSERT_EQ(log.Adodc1->rowCount(), 2);
    // The later entry comes first, so row 0 is the sign-out and not the sign-in inserted before
    // it.
    EXPECT_EQ(log.Adodc1->data(log.Adodc1->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("本地重新登录退出!!!"));
    log.DataGrid1->setCurrentIndex(log.Adodc1->index(1, 0));
    EXPECT_EQ(log.Adodc1Caption->text(), QStringLiteral("boss"));
}

} // namespace
